# Run by the build after the page is linked: the icons of the web app manifest (the content pack's own,
# drawn at each size) beside the page, and the service worker with this build's version and the page's
# own files (the content files are kept as the page fetches them). The version is the content pack's manifest checksum together
# with the program's, the page's and the worker's own files, so that a new pack, program or page each
# replace the old.
#   cmake -DOUT=page folder -DCONTENT=content pack -DPAGE=web/page -DTEMPLATE=web/sw.js.in -P offline.cmake
set(sizes 48 64 128 256 512)
file(MAKE_DIRECTORY ${OUT}/icons)
set(icons)
foreach(size ${sizes})
    set(icon ${CONTENT}/lookbook-icon-${size}.png)
    if(NOT EXISTS ${icon})
        message(FATAL_ERROR "the content pack in ${CONTENT} has no ${icon}")
    endif()
    file(COPY_FILE ${icon} ${OUT}/icons/lookbook-icon-${size}.png ONLY_IF_DIFFERENT)
    list(APPEND icons icons/lookbook-icon-${size}.png)
endforeach()

file(GLOB page RELATIVE ${PAGE} ${PAGE}/*)
list(SORT page)
set(start ./ ${page} lookbook.js lookbook.wasm content/index.txt ${icons})

file(SHA256 ${CONTENT}/manifest.txt sum)
file(SHA256 ${TEMPLATE} worker)
set(parts ${sum} ${worker})
foreach(f ${page} lookbook.js lookbook.wasm)
    file(SHA256 ${OUT}/${f} sum)
    list(APPEND parts ${sum})
endforeach()
string(SHA256 version "${parts}")
string(SUBSTRING ${version} 0 16 version)

set(list "[")
foreach(f ${start})
    if(NOT list STREQUAL "[")
        string(APPEND list ", ")
    endif()
    string(APPEND list "'${f}'")
endforeach()
string(APPEND list "]")
file(READ ${TEMPLATE} text)
string(REPLACE "@VERSION@" "${version}" text "${text}")
string(REPLACE "@START@" "${list}" text "${text}")
file(CONFIGURE OUTPUT ${OUT}/sw.js CONTENT "${text}" @ONLY)
