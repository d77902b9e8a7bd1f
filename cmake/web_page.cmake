# Puts the page's files from SOURCE beside the built game in OUTPUT, with its lines' Spanish from
# CATALOGUE in page_language.js, and writes the service worker with the list of the build's files
# and a version made of their contents, so that a new build is a new worker with a cache of its
# own.

file(GLOB page_files RELATIVE ${SOURCE} ${SOURCE}/*)
list(REMOVE_ITEM page_files sw.js page_language.js)
foreach(file IN LISTS page_files)
    configure_file(${SOURCE}/${file} ${OUTPUT}/${file} COPYONLY)
endforeach()

# The Spanish of the page's lines, from the entries of CATALOGUE (po/es.po) that come from
# index.html; each entry begins with its "#:" line of places. The catalogue's quoted strings
# are written as they are, in the escapes that JavaScript shares with it.
if(NOT EXISTS "${CATALOGUE}")
    message(FATAL_ERROR "CATALOGUE must name the Spanish catalogue, po/es.po")
endif()
file(STRINGS ${CATALOGUE} lines ENCODING UTF-8)
set(pairs "")
set(fromPage FALSE)
set(english "")
foreach(line IN LISTS lines)
    if(line MATCHES "^#:")
        string(FIND "${line}" "web/index.html" place)
        if(place GREATER_EQUAL 0)
            set(fromPage TRUE)
        else()
            set(fromPage FALSE)
        endif()
    elseif(fromPage AND line MATCHES "^msgid (\".+\")$")
        set(english "${CMAKE_MATCH_1}")
    elseif(fromPage AND line MATCHES "^msgstr (\".+\")$")
        string(APPEND pairs "\n    ${english}: ${CMAKE_MATCH_1},")
    endif()
endforeach()
set(SPANISH "${pairs}\n  ")
configure_file(${SOURCE}/page_language.js ${OUTPUT}/page_language.js @ONLY)
list(APPEND page_files page_language.js)

set(files ${page_files} mecanografia.js mecanografia.wasm)
list(SORT files)
set(contents "")
set(listed "'./'")
foreach(file IN LISTS files)
    file(SHA256 ${OUTPUT}/${file} digest)
    string(APPEND contents "${file} ${digest}\n")
    string(APPEND listed ", '${file}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES ${listed})
configure_file(${SOURCE}/sw.js ${OUTPUT}/sw.js @ONLY)
