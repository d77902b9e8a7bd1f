# Puts the page's files from SOURCE beside the built game in OUTPUT, and writes the service
# worker with the list of the build's files and a version made of their contents, so that a new
# build is a new worker with a cache of its own.

file(GLOB page_files RELATIVE ${SOURCE} ${SOURCE}/*)
list(REMOVE_ITEM page_files sw.js)
foreach(file IN LISTS page_files)
    configure_file(${SOURCE}/${file} ${OUTPUT}/${file} COPYONLY)
endforeach()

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
