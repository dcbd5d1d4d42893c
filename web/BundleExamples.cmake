# cmake -DEXAMPLES=DIR -DOUT=FILE -P BundleExamples.cmake: the example levels as one JSON object,
# file name -> the file's bytes in hex, so that a first visit fetches them in one request and
# stores them byte for byte.
file(GLOB files ${EXAMPLES}/*.txt)
set(json "{")
set(separator "")
foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    file(READ ${file} hex HEX)
    string(APPEND json "${separator}\"${name}\":\"${hex}\"")
    set(separator ",")
endforeach()
string(APPEND json "}\n")
file(WRITE ${OUT} "${json}")
