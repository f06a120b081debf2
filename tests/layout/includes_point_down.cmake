# Every include points down the layers: front ends (automation, desktop, jni, web) stand on game/, which
# stands on engine/; the lookbook module (looks/) stands on game/ beside them, and so do the phone's
# stand-ins (standins/), which the desktop and the browser page share and which know no front end. What
# the window and the page draw around the game (frontend/) stands on those and knows neither of them.
# Run as `cmake -DROOT=<source tree> -P includes_point_down.cmake`.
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
set(layers engine game looks standins frontend jni)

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
