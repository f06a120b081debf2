# Every file the program opens by name goes through one checked home, engine/base/Files.cpp (regular
# files only, never blocking, sizes bounded, temporary names made exclusively): no other source of the
# program calls fopen, a file stream, POSIX open, or a library's own opener by path, except the few
# listed below with their reasons.
# Run as `cmake -DROOT=<source tree> -P files_open_through_one_home.cmake`.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
    message(FATAL_ERROR "ROOT not set")
endif()

# The program's sources; tools/ (run at build time on the developer's own folders), tests/ and bench/
# are not the program.
set(folders engine game looks standins desktop automation jni web)
set(home engine/base/Files.cpp)

# What opens a file by name: stdio, the C++ streams, POSIX open (known by its mode flags), creat and the
# temporary file makers, and the openers of SDL, SDL_ttf, SDL_mixer and SQLite that take a path.
set(opener "(^|[^A-Za-z0-9_])(fopen|freopen|creat|mkstemp|mkostemp|mkstemps|tmpfile|tmpnam|SDL_RWFromFile|TTF_OpenFont|TTF_OpenFontIndex|Mix_LoadMUS|Mix_LoadWAV|IMG_Load|SDL_LoadBMP|sqlite3_open|sqlite3_open_v2|sqlite3_open16)[ \t]*\\(|(^|[^A-Za-z0-9_])(std::)?[io]?fstream([^A-Za-z0-9_]|$)|(^|[^A-Za-z0-9_])O_(RDONLY|WRONLY|RDWR|CREAT)([^A-Za-z0-9_]|$)")

# file | what on its line is allowed | why
set(allowed
    "engine/store/SqliteStore.cpp|sqlite3_open_v2|SQLite opens the settings store's files itself, after the store has checked the path and its -wal and -shm through the home"
    "looks/LookStore.cpp|sqlite3_open_v2|SQLite opens looks.sqlite itself, after the lookbook has checked the path through the home"
    "desktop/UserFiles.cpp|open\\(\"/dev/null\", O_RDWR\\)|the web address opener's child gets /dev/null as its standard streams, on purpose"
    "automation/ScriptRunner.cpp|std::ifstream file|the script is read as a stream on purpose (a driver may feed it through a FIFO, line by line) and never written"
)

set(failures "")
set(checked 0)
set(used_allowances "")
foreach(folder ${folders})
    if(NOT IS_DIRECTORY ${ROOT}/${folder})
        continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.hpp
         ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.c ${ROOT}/${folder}/*.inc)
    foreach(source ${sources})
        math(EXPR checked "${checked} + 1")
        if(source STREQUAL home)
            continue()
        endif()
        file(STRINGS ${ROOT}/${source} lines REGEX "${opener}")
        foreach(line ${lines})
            # A semicolon would split the line as a CMake list; an include opens nothing by itself.
            string(REPLACE ";" "," line "${line}")
            string(STRIP "${line}" line)
            if(line MATCHES "^#[ \t]*include")
                continue()
            endif()
            set(ok FALSE)
            foreach(entry ${allowed})
                string(REPLACE "|" ";" parts "${entry}")
                list(GET parts 0 file)
                list(GET parts 1 pattern)
                if(source STREQUAL file AND line MATCHES "${pattern}")
                    set(ok TRUE)
                    list(APPEND used_allowances "${entry}")
                endif()
            endforeach()
            if(NOT ok)
                list(APPEND failures "${source}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no sources found under ${ROOT}: the check looked in the wrong place")
endif()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "files opened outside ${home} (use stage::openRegularFile, readRegularFile, "
                        "openForAppend or writeFileReplacing from base/Files.h):\n  ${text}")
endif()
# An allowance nothing needs any more is taken out, so that the list stays the short truth.
if(EXISTS ${ROOT}/${home})
    foreach(entry ${allowed})
        if(NOT entry IN_LIST used_allowances)
            message(FATAL_ERROR "allowed but no longer used, take it out of the list: ${entry}")
        endif()
    endforeach()
endif()
message(STATUS "${checked} files checked, every file is opened through ${home}")
