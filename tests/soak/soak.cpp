#include "soak.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "ads/NativeCallbacks.h"
#include "app/GameState.h"
#include "automation/ScriptRunner.h"
#include "looks/LookStore.h"
#include "play/PlayAreaModel.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::string num(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// The saved globals and how to read each one back from the store.
struct Mirrored {
    const char* key;
    enum Kind { Int, Bool, Float, LongText } kind;
    const void* global;
};

const std::vector<Mirrored>& mirrored() {
    // AvatarTagSelected is left out: a won battle sets it from the stored level without writing it back.
    static const std::vector<Mirrored> list = {
        {keys::TotalCoin, Mirrored::Int, &TotalCoin},
        {keys::CurrentLevel, Mirrored::Int, &CurrentLevel},
        {keys::AvatarSelected, Mirrored::Int, &AvatarSelected},
        {keys::SingalPlayerEarnCoin, Mirrored::Int, &SingalPlayerEarnCoin},
        {keys::SingalPlayerGamePlay, Mirrored::Int, &SingalPlayerGamePlay},
        {keys::MultiPlayerEarnCoin, Mirrored::Int, &MultiPlayerEarnCoin},
        {keys::MultiPlayerGamePlay, Mirrored::Int, &MultiPlayerGamePlay},
        {keys::countBattleWin, Mirrored::Int, &countBattleWin},
        {keys::AverageScoreCount, Mirrored::Int, &AverageScoreCount},
        {keys::First3TimeMyAvatarWin, Mirrored::Int, &First3TimeMyAvatarWin},
        {keys::UserUd, Mirrored::Int, &UserUd},
        {keys::isMusicOn, Mirrored::Bool, &isMusicOn},
        {keys::isSoundOn, Mirrored::Bool, &isSoundOn},
        {keys::MusicSound, Mirrored::Float, &MusicSound},
        {keys::SFXSound, Mirrored::Float, &SFXSound},
        {keys::isAdmobEnable, Mirrored::Bool, &isAdmobEnable},
        {keys::SECOND_AFTER_AD, Mirrored::Int, &SECOND_AFTER_AD},
        {keys::nextAdmobSeconds, Mirrored::LongText, &nextAdmobSeconds},
        {keys::nextAdmobTime, Mirrored::LongText, &nextAdmobTime},
    };
    return list;
}

class Player {
public:
    explicit Player(const SoakOptions& o)
        : options_(o), rng_(o.seed * 0x9E3779B97F4A7C15ull + 17), looksRng_(o.seed * 31 + 5) {
        HarnessOptions h;
        h.dataDir = o.dataDir;
        h.contentDir = o.contentDir;
        session_ = std::make_unique<ScriptSession>(std::move(h));
        if (!o.scriptFile.empty()) file_.open(o.scriptFile, std::ios::trunc);
    }

    SoakResult run() {
        record("# soak seed " + std::to_string(options_.seed));
        if (!exec("seed " + std::to_string(options_.seed))) return std::move(result_);
        for (const auto& l : options_.prelude)
            if (!exec(l, /*mustWork=*/true)) return std::move(result_);
        exec("launch", true);
        snapshot();
        checking_ = true;
        for (const auto& l : options_.opening)
            if (!exec(l)) return std::move(result_);
        double nextReport = 600;
        while (result_.ok && h().time() < options_.simulatedSeconds) {
            move();
            if (result_.ok && options_.lookbook) lookMove();
            if (result_.ok) pause();
            ++result_.steps;
            if (options_.progress && h().time() >= nextReport) {
                options_.progress("simulated " + num(h().time() / 60) + " min, " + std::to_string(result_.steps) +
                                  " moves, scene " + h().sceneName());
                nextReport += 600;
            }
        }
        if (result_.ok && options_.lookbook) checkLookbookFile();
        result_.simulated = h().time();
        for (const auto& [name, n] : scenes_) result_.scenesSeen.push_back(name + " " + std::to_string(n));
        if (result_.ok) record("dump");
        return std::move(result_);
    }

private:
    GameHarness& h() { return session_->harness(); }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool chance(double p) { return real(0, 1) < p; }

    void record(const std::string& line) {
        result_.script.push_back(line);
        if (file_) file_ << line << '\n' << std::flush;
    }

    // Carries out one line through the script runner and checks every invariant after it. A line the
    // runner refuses is kept as a comment (the replay skips it) unless it had to work.
    bool exec(const std::string& line, bool mustWork = false, std::vector<std::string>* printed = nullptr) {
        std::vector<std::string> out;
        std::string error;
        auto r = session_->execute(line, out, error);
        if (r == ScriptSession::Result::Error) {
            if (mustWork) return fail("the line '" + line + "' was refused: " + error);
            record("# refused: " + line + "  (" + error + ")");
            return true;
        }
        record(line);
        if (checking_) check(line);
        if (options_.observe) options_.observe(h());
        if (printed) *printed = std::move(out);
        return result_.ok;
    }

    // ---- the lookbook
    int lookPick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(looksRng_); }

    static std::string itemsJson() {
        std::string s = "\"items\": [";
        for (int c = 1; c <= play::kCategories; ++c) s += (c > 1 ? ", " : "") + std::to_string(DressupSetItem[c]);
        return s + "]";
    }

    // Now and then a look is saved, worn, listed or deleted, by number among those saved so far (some
    // gone, some never there).
    void lookMove() {
        const int r = lookPick(1, 1000);
        std::vector<std::string> out;
        const std::string anyId = std::to_string(lookPick(1, std::max(1, result_.looksSaved + 1)));
        if (r <= 12) {
            const std::string items = itemsJson();
            if (!exec("look save", false, &out) || out.empty()) return;
            ++result_.looksSaved;
            const size_t id = out[0].find("\"id\": ");
            if (id != std::string::npos) saved_.insert(std::atoi(out[0].c_str() + id + 6));
            if (out[0].find(items) == std::string::npos)
                fail("the saved look is not the one on screen (" + items + "): " + out[0]);
        } else if (r <= 22) {
            if (exec("look wear " + anyId, false, &out) && !out.empty()) ++result_.looksWorn;
        } else if (r <= 30) {
            if (exec("look delete " + anyId, false, &out) && !out.empty()) {
                ++result_.looksDeleted;
                saved_.erase(std::stoi(anyId));
            }
        } else if (r <= 35) {
            if (!exec("looks", false, &out) || out.empty()) return;
            // Exactly the looks saved and not deleted, newest first.
            size_t found = 0, at = 0;
            for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
                at = out[0].find("{\"id\": " + std::to_string(*it) + ",", at);
                if (at == std::string::npos) break;
                ++found;
            }
            size_t listed = 0;
            for (size_t p = out[0].find("\"id\": "); p != std::string::npos; p = out[0].find("\"id\": ", p + 1)) ++listed;
            if (found != saved_.size() || listed != saved_.size())
                fail("the lookbook lists " + std::to_string(listed) + " looks, " + std::to_string(saved_.size()) +
                     " were saved and not deleted");
        }
    }

    // However the run went (restarts included), the lookbook's file opens as it is.
    void checkLookbookFile() {
        auto store = looks::LookStore::open(looks::looksPathIn(h().dataDir()));
        looks::StoreError err;
        if (!store->isOpen() || !store->keptAside().empty())
            fail("the lookbook did not open whole: " + store->openError().message);
        else if (store->count(&err) != int(saved_.size()))
            fail("the lookbook holds " + std::to_string(store->count(&err)) + " looks, " +
                 std::to_string(saved_.size()) + " were saved and not deleted");
    }

    bool fail(const std::string& why) {
        if (result_.ok) {
            result_.ok = false;
            result_.failure = "after move " + std::to_string(result_.steps) + " ('" + result_.script.back() +
                              "', t = " + num(h().time()) + " s, scene " + h().sceneName() + "): " + why;
        }
        return false;
    }

    void pause() {
        int frames = chance(0.15) ? pick(120, 480) : pick(1, 45);
        exec("wait " + num(frames * kFrame));
    }

    // The next move, drawn with fixed weights.
    void move() {
        const int r = pick(1, 1000);
        if (h().sceneName().empty()) {
            // The game ended itself (the quit popup): the player opens it again.
            exec("restart");
            ++result_.restarts;
        } else if (r <= 470) tapControl();
        else if (r <= 570) exec("tap " + num(real(-20, view().width + 20)) + " " + num(real(-20, view().height + 20)));
        else if (r <= 660) drag();
        else if (r <= 720) {
            // Leaving the dressing room by the back key is rarer, so that games get finished.
            if (h().sceneName() != "PlayArea" || chance(0.3)) exec("key back");
        }
        else if (r <= 730) exec("key other");
        else if (r <= 760) {
            exec("background");
            exec("wait " + num(pick(1, 120) * kFrame));
            exec("foreground");
        } else if (r <= 762) {
            exec("restart");
            ++result_.restarts;
        } else if (r <= 800) exec(chance(0.7) ? "online yes" : "online no");
        else if (r <= 820) exec(chance(0.5) ? "iconad yes" : "iconad no");
        else if (r <= 900) {
            static const char* ev[] = {"reward-loaded", "reward-failed", "reward-earned"};
            exec(std::string("xpromo ") + ev[pick(0, 2)]);
        } else nativeCall();
    }

    stage::Size view() const { return ViewResolutionSize; }

    // A tap on something the scene shows: small pictures (buttons, thumbnails) are likelier than large
    // ones; most taps land on the centre, some anywhere in the box.
    void tapControl() {
        auto nodes = h().nodeList();
        const std::string scene = h().sceneName();
        std::vector<const NodeInfo*> pool;
        std::vector<double> weights;
        const double screen = std::max(1.0, double(view().width) * view().height);
        for (const auto& n : nodes) {
            if (!n.visible || n.opacity == 0 || n.box.size.width <= 0 || n.box.size.height <= 0) continue;
            double area = double(n.box.size.width) * n.box.size.height;
            double w = area > screen * 0.4 ? 0.2 : 1.0;
            if (n.hasPicture) w *= 2;
            if (n.kind == "label") w *= 0.3;
            // A player wants to play: the mode buttons, the thumbnails and the buttons that take a game
            // forward draw more taps than the rest (the rest still get theirs).
            for (const char* want : {"LS_Level_", "DressupPenalThumb_", "PlayAreaSubPenalThumb_", "Preview_Button",
                                     "Bettle_Next", "OpPoDP_Popup_Submit", "play_button", "MS_Play"})
                if (n.picture.rfind(want, 0) == 0) w *= 6;
            // Curiosity: pictures tapped often in this scene lose weight, so every control gets its turn.
            w /= 1.0 + 0.2 * tapped_[scene + "/" + n.picture];
            pool.push_back(&n);
            weights.push_back(w);
        }
        if (pool.empty()) {
            exec("tap " + num(real(0, view().width)) + " " + num(real(0, view().height)));
            return;
        }
        std::discrete_distribution<size_t> d(weights.begin(), weights.end());
        const NodeInfo& n = *pool[d(rng_)];
        tapped_[scene + "/" + n.picture]++;
        const auto& b = n.box;
        double x = b.origin.x + b.size.width * 0.5, y = b.origin.y + b.size.height * 0.5;
        if (chance(0.3)) {
            x = b.origin.x + real(0, b.size.width);
            y = b.origin.y + real(0, b.size.height);
        }
        exec("tap " + num(x) + " " + num(y));
    }

    // Drags across a scrolling strip when the scene has one, otherwise anywhere.
    void drag() {
        stage::Rect area{{0, 0}, view()};
        for (const auto& n : h().nodeList())
            if (n.kind == "scroll" && n.visible && n.box.size.width > 0 && n.box.size.height > 0 && chance(0.8)) {
                area = n.box;
                break;
            }
        double x = area.origin.x + real(0, area.size.width), y = area.origin.y + real(0, area.size.height);
        if (!exec("down " + num(x) + " " + num(y))) return;
        const bool vertical = chance(0.7);
        const int steps = pick(1, 8);
        const double span = (vertical ? area.size.height : area.size.width) * real(-1, 1);
        for (int i = 0; i < steps && result_.ok; ++i) {
            (vertical ? y : x) += span / steps;
            exec("move " + num(x) + " " + num(y));
            if (chance(0.5)) exec("wait " + num(pick(1, 6) * kFrame));
        }
        if (result_.ok) exec("up " + num(x) + " " + num(y));
    }

    std::string arg(bool isInt) {
        static const char* insane[] = {"-1", "0", "2147483647", "-2147483648", "99999999999", "-1e30", "1e30",
                                       "nan", "inf", "-inf", "3.5", "-0"};
        if (chance(0.6)) return isInt ? std::to_string(pick(0, 4)) : num(pick(0, 4) * (chance(0.5) ? 1 : 37.5));
        return insane[pick(0, int(std::size(insane)) - 1)];
    }

    // A host callback by name, with sane or insane arguments (and now and then the wrong number of them).
    void nativeCall() {
        const auto& names = nativeCallbackNames();
        if (names.empty()) return;
        const std::string& name = names[size_t(pick(0, int(names.size()) - 1))];
        int arity = name == "bannerAdScaleGet" ? 2
                    : (name == "admobAdReceive" || name == "adViewWillPresentScreen" ||
                       name == "adViewDidDismissScreen")
                        ? 1
                        : 0;
        if (chance(0.05)) arity = pick(0, 3);
        std::string line = "native " + name;
        for (int i = 0; i < arity; ++i) line += " " + arg(name == "bannerAdScaleGet" && i == 0);
        exec(line);
    }

    // ---- invariants

    struct State {
        int coins = 0, wins = 0;
        std::set<std::string> unlocked;  // "DressupCoin_c_l" keys holding true
        std::string scene;
    };

    State read() {
        State s;
        s.coins = TotalCoin;
        s.wins = countBattleWin;
        s.scene = h().sceneName();
        for (const auto& [k, v] : h().store().entries())
            if (k.rfind("DressupCoin_", 0) == 0 && stage::settingAsBool(&v)) s.unlocked.insert(k);
        return s;
    }

    void snapshot() {
        last_ = read();
        coinsChecked_ = TotalCoin >= 0;  // a store edited to a negative balance is only played, not judged
    }

    void check(const std::string& line) {
        State now = read();
        if (!now.scene.empty()) scenes_[now.scene]++;

        // An unlocked item stays unlocked; new ones with an even number were paid for.
        int64_t paid = 0;
        for (const auto& k : last_.unlocked)
            if (!now.unlocked.count(k)) {
                fail(k + " was unlocked and is locked again");
                return;
            }
        int newPaid = 0;
        for (const auto& k : now.unlocked)
            if (!last_.unlocked.count(k)) {
                int c = 0, l = 0;
                if (std::sscanf(k.c_str(), "DressupCoin_%d_%d", &c, &l) != 2) continue;
                if (l % 2 == 0 && play::itemPriceOf(l) > 0) {
                    paid += play::itemPriceOf(l);
                    ++newPaid;
                } else if (l % 2 == 1) {
                    ++result_.videoUnlocks;
                }
            }

        if (now.wins > last_.wins) result_.battlesWon += now.wins - last_.wins;
        const int64_t delta = int64_t(now.coins) - last_.coins;
        if (coinsChecked_) {
            if (now.coins < 0) {
                fail("TotalCoin is negative: " + std::to_string(now.coins));
                return;
            }
            const bool inPlay = last_.scene == "PlayArea" || now.scene == "PlayArea";
            if (delta < 0 || paid > 0) {
                if (-delta != paid) {
                    fail("TotalCoin moved by " + std::to_string(delta) + " while items worth " + std::to_string(paid) +
                         " were unlocked");
                    return;
                }
                result_.purchases += newPaid;
            } else if (delta > 0) {
                // A video's 100 coins (level screen or dressing room) or a game's coins on the score board's
                // continue: 50 to 100, doubled by a video.
                // At the int limit the balance stops growing: any smaller step is the same rule, cut short.
                const bool capped = now.coins == INT_MAX;
                const bool video = (delta == 100 || (capped && delta < 100)) &&
                                   (inPlay || last_.scene == "LevelScreen" || now.scene == "LevelScreen");
                const bool cont = inPlay && (delta >= 50 || capped) && delta <= 200;
                if (!video && !cont) {
                    fail("TotalCoin grew by " + std::to_string(delta) + " with nothing to explain it (scene " +
                         last_.scene + " -> " + now.scene + ")");
                    return;
                }
                if (cont && delta != 100) ++result_.continues;
                else ++result_.videoCoins;
            }
        }

        // A tapped outfit is recorded at once and the other two are cleared when its animation reaches the
        // character (a fraction of a second later, under the touch lock), so this holds once input settles.
        const std::string cmd = line.substr(0, line.find(' '));
        if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up" || cmd == "key" || cmd == "tappic")
            lastInput_ = h().time();
        int worn = 0;
        for (int c = 1; c <= 3; ++c) worn += DressupSetItem[c] != 0;
        if (worn > 1 && h().time() - lastInput_ >= 1.0) {
            fail("more than one of DressupSetItem[1..3] is worn: " + std::to_string(DressupSetItem[1]) + ", " +
                 std::to_string(DressupSetItem[2]) + ", " + std::to_string(DressupSetItem[3]));
            return;
        }

        auto& store = h().store();
        for (const auto& m : mirrored()) {
            bool same = true;
            std::string g, s;
            switch (m.kind) {
            case Mirrored::Int:
                same = *static_cast<const int*>(m.global) == store.getInt(m.key);
                g = std::to_string(*static_cast<const int*>(m.global));
                s = std::to_string(store.getInt(m.key));
                break;
            case Mirrored::Bool:
                same = *static_cast<const bool*>(m.global) == store.getBool(m.key);
                g = *static_cast<const bool*>(m.global) ? "true" : "false";
                s = store.getBool(m.key) ? "true" : "false";
                break;
            case Mirrored::Float:
                same = std::fabs(*static_cast<const float*>(m.global) - store.getFloat(m.key)) < 1e-6f;
                g = num(*static_cast<const float*>(m.global));
                s = num(store.getFloat(m.key));
                break;
            case Mirrored::LongText: {
                std::string t = store.getString(m.key);
                long long v = t.empty() ? 0 : std::strtoll(t.c_str(), nullptr, 10);
                same = *static_cast<const int64_t*>(m.global) == v;
                g = std::to_string(*static_cast<const int64_t*>(m.global));
                s = "\"" + t + "\"";
                break;
            }
            }
            if (!same) {
                fail(std::string("the global ") + m.key + " is " + g + " but the store holds " + s);
                return;
            }
        }

        // The level screen and the main screen may pile up (back pushes a main screen on the level screen,
        // whose play button brings a new level screen); anything else stays shallow.
        auto stack = h().stack();
        int others = 0;
        for (const auto& n : stack) others += n != "LevelScreen" && n != "MainScreen";
        if (others > 3 || stack.size() > 400) {
            std::string s;
            for (const auto& n : stack) s += (s.empty() ? "" : ", ") + n;
            fail("the scene stack grew to " + std::to_string(stack.size()) + ": " + s);
            return;
        }
        last_ = std::move(now);
    }

    SoakOptions options_;
    std::mt19937_64 rng_;
    std::mt19937_64 looksRng_;
    std::set<int> saved_;  // numbers of the looks saved and not deleted
    std::unique_ptr<ScriptSession> session_;
    std::ofstream file_;
    SoakResult result_;
    State last_;
    bool coinsChecked_ = true;
    bool checking_ = false;
    double lastInput_ = 0;
    std::map<std::string, int> tapped_;  // taps per scene and picture
    std::map<std::string, int> scenes_;  // lines carried out in each scene
};

} // namespace

SoakResult runSoak(const SoakOptions& options) {
    Player p(options);
    return p.run();
}
