#include "model/Progress.h"

namespace model {

bool Progress::set(Tally t, int value) {
    const TallySlot& s = slot(t);
    *s.value = value;
    const bool stored = store_.setInt(s.key, value);
    // Inside a transaction this waits for its commit.
    store_.flush();
    return stored;
}

int Progress::reload(Tally t) {
    const TallySlot& s = slot(t);
    return *s.value = store_.getInt(s.key);
}

void Progress::reloadAll() {
    for (int t = 0; t < kTallies; ++t) reload(static_cast<Tally>(t));
}

} // namespace model
