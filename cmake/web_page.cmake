# Puts the page together in OUTPUT: the page's files from SOURCE and the game's and icons' from
# PARTS, each but the start page and the worker under a name that holds its digest, the names
# filled in where the files refer to one another ("@name@", and "@name:size@" for a size in
# bytes). Writes the service worker with the list of the build's files and a version made of
# them, so that a new build is a new worker with a cache of its own. OUTPUT holds the page
# alone: the files of an earlier build are removed from it.

file(MAKE_DIRECTORY ${OUTPUT})
file(GLOB previous LIST_DIRECTORIES false ${OUTPUT}/*)
if(previous)
    file(REMOVE ${previous})
endif()

set(fills "")
set(listed "")
set(contents "")

# Copies one file under its digest's name, with the names so far filled in.
function(put_hashed folder file)
    if(folder STREQUAL SOURCE)
        file(READ ${folder}/${file} text)
        foreach(fill IN LISTS fills)
            string(REPLACE "=>" ";" pair "${fill}")
            list(GET pair 0 from)
            list(GET pair 1 to)
            string(REPLACE "@${from}@" "${to}" text "${text}")
        endforeach()
        set(staged ${OUTPUT}/${file}.staged)
        file(WRITE ${staged} "${text}")
    else()
        set(staged ${OUTPUT}/${file}.staged)
        file(COPY_FILE ${folder}/${file} ${staged})
    endif()
    file(SHA256 ${staged} digest)
    string(SUBSTRING ${digest} 0 12 digest)
    string(REGEX REPLACE "(\\.[^.]+)$" ".${digest}\\1" name ${file})
    file(RENAME ${staged} ${OUTPUT}/${name})
    file(SIZE ${OUTPUT}/${name} size)
    list(APPEND fills "${file}=>${name}" "${file}:size=>${size}")
    set(fills ${fills} PARENT_SCOPE)
    set(listed "${listed}, '${name}'" PARENT_SCOPE)
    set(contents "${contents}${name}\n" PARENT_SCOPE)
endfunction()

# Referred-to files before the files that refer to them.
file(GLOB icons RELATIVE ${PARTS} ${PARTS}/icon-*.png)
foreach(file IN LISTS icons)
    put_hashed(${PARTS} ${file})
endforeach()
put_hashed(${PARTS} mecanografia.wasm)
put_hashed(${PARTS} mecanografia.js)
put_hashed(${SOURCE} page.css)
put_hashed(${SOURCE} page.js)
put_hashed(${SOURCE} manifest.webmanifest)

file(READ ${SOURCE}/index.html page)
foreach(fill IN LISTS fills)
    string(REPLACE "=>" ";" pair "${fill}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    string(REPLACE "@${from}@" "${to}" page "${page}")
endforeach()
if(page MATCHES "@[^@ ]+@")
    message(FATAL_ERROR "index.html names a file the page does not have: ${CMAKE_MATCH_0}")
endif()
file(WRITE ${OUTPUT}/index.html "${page}")
file(SHA256 ${OUTPUT}/index.html digest)
string(APPEND contents "index.html ${digest}\n")

string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 VERSION)
string(SUBSTRING "${listed}" 2 -1 FILES)
configure_file(${SOURCE}/sw.js ${OUTPUT}/sw.js @ONLY)
