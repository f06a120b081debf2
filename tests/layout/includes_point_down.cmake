# Every include points down the layers: front ends (automation, desktop, jni, web) stand on game/, which
# stands on engine/; the lookbook module (looks/) stands on game/ beside them, and so do the phone's
# stand-ins (standins/), which the desktop and the browser page share and which know no front end. What
# the window and the page draw around the game (frontend/) stands on those and knows neither of them.
# The JSON writer, the content folder and the user's folders (common/) stand on nothing of ours; the
# automation, the desktop and the page stand on them, and the desktop and the page on the automation.
# Run as `cmake -DROOT=<source tree> -P includes_point_down.cmake`.
#
# Inside engine/ and game/ the subfolders stand in tiers too, listed below from the bottom up; a file may
# include from its own tier and the tiers under it. Folders in one tier lean on each other by design:
#   engine: base; store; media (pictures, fonts, sound: a file found by name is resolved by a function
#           given from above); render; action, scene and run (nodes schedule through the Director, which
#           runs the scenes, and actions move nodes); the umbrella header stage.h on top.
#   game:   model (plain values); app, platform and ads (the game's state, its services and the launch);
#           ui (the kit of sprites, labels and presses); rig (the character drawn); challenge (briefs,
#           judges and the show, which the atelier opens); play, battle, screens and atelier (the scenes,
#           which start one another).
# A few includes go up on purpose, each listed with its reason in `upward_on_purpose`.
#
# An include is resolved the way the build finds it (beside the including file first, then from the
# source tree's root, game/ and engine/); where it lands must be a folder the including layer may see.
# A quoted include found nowhere fails too: the check cannot tell where it points.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
    message(FATAL_ERROR "ROOT not set")
endif()

# layer -> the top-level folders its files may include from.
set(may_see_engine engine)
set(may_see_game game engine)
set(may_see_jni jni game engine)
set(may_see_looks looks game engine)
set(may_see_standins standins game engine)
set(may_see_frontend frontend looks standins game engine)
set(may_see_common common)
set(may_see_automation automation common looks game engine)
set(may_see_desktop desktop frontend automation common standins looks game engine)
set(may_see_web web frontend automation common standins looks game engine)
set(layers engine common game looks standins frontend jni automation desktop web)

# Tiers inside a layer, bottom first; folders joined by "+" share a tier. A file straight in the layer's
# folder stands above every tier.
set(tiers_engine base store media render action+scene+run)
set(tiers_game model app+platform+ads ui rig challenge play+battle+screens+atelier)
# "including file|included file": the launch starts the first screen, which the application names.
set(upward_on_purpose "game/app/GameApp.cpp|game/screens/LodingScreen_PortraitLumivo.h")

# The tier of `path` (layer/sub/...) inside its layer: its index, the count of tiers for a file straight in
# the layer's folder, or -1 for a folder no tier names.
function(tier_of layer path out)
    list(LENGTH tiers_${layer} count)
    string(REGEX MATCH "^${layer}/([^/]+)/" m "${path}")
    if(NOT m)
        set(${out} ${count} PARENT_SCOPE)
        return()
    endif()
    set(sub ${CMAKE_MATCH_1})
    set(i 0)
    foreach(tier ${tiers_${layer}})
        string(REPLACE "+" ";" members "${tier}")
        if(sub IN_LIST members)
            set(${out} ${i} PARENT_SCOPE)
            return()
        endif()
        math(EXPR i "${i} + 1")
    endforeach()
    set(${out} -1 PARENT_SCOPE)
endfunction()

set(failures "")
set(checked 0)
foreach(layer ${layers})
    if(NOT IS_DIRECTORY ${ROOT}/${layer})
        continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.hpp ${ROOT}/${layer}/*.cpp
         ${ROOT}/${layer}/*.c ${ROOT}/${layer}/*.inc)
    foreach(source ${sources})
        get_filename_component(dir ${ROOT}/${source} DIRECTORY)
        file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*$" "\\1;\\2" parts "${line}")
            list(GET parts 0 quote)
            list(GET parts 1 name)
            set(found "")
            set(candidates ${ROOT}/game/${name} ${ROOT}/engine/${name} ${ROOT}/${name})
            if(quote STREQUAL "\"")
                list(PREPEND candidates ${dir}/${name})
            endif()
            foreach(candidate ${candidates})
                if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
                    file(REAL_PATH ${candidate} found)
                    break()
                endif()
            endforeach()
            math(EXPR checked "${checked} + 1")
            if(NOT found)
                if(quote STREQUAL "\"")
                    list(APPEND failures "${source}: \"${name}\" is found nowhere in the tree")
                endif()
                continue() # a system header
            endif()
            file(REAL_PATH ${ROOT} root)
            file(RELATIVE_PATH where ${root} ${found})
            string(REGEX REPLACE "/.*$" "" top "${where}")
            if(NOT top IN_LIST may_see_${layer})
                list(APPEND failures "${source}: includes ${where}, but ${layer}/ may include only from: ${may_see_${layer}}")
            endif()
            # Inside engine/ and game/: down the tiers.
            if(tiers_${layer} AND where MATCHES "^${layer}/" AND NOT "${source}|${where}" IN_LIST upward_on_purpose)
                tier_of(${layer} ${source} from)
                tier_of(${layer} ${where} to)
                if(from EQUAL -1 OR to EQUAL -1)
                    list(APPEND failures "${source}: includes ${where}, but a folder of ${layer}/ is in no tier: name it in tiers_${layer}")
                elseif(to GREATER from)
                    list(JOIN tiers_${layer} " < " order)
                    list(APPEND failures "${source}: includes ${where}, a tier above its own in ${layer}/ (${order})")
                endif()
            endif()
            # The game's model is plain values over the settings store: no scene, no engine beyond the store.
            if(source MATCHES "^game/model/" AND NOT where MATCHES "^(game/model|engine/store)/")
                list(APPEND failures "${source}: includes ${where}, but game/model/ may include only from game/model/ and engine/store/")
            endif()
        endforeach()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no includes found under ${ROOT}: the check looked in the wrong place")
endif()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "includes pointing up or out:\n  ${text}")
endif()
message(STATUS "${checked} includes checked, all point down")
