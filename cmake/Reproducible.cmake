# Two builds of one source give the same bytes, wherever and whenever they run: the folders
# they ran in are named "." (the source) and "build" in debug information and __FILE__, and
# a Windows program carries no link time in its header. The times that a release does carry
# are the changelog's (SOURCE_DATE_EPOCH, which tools/common.sh derives).
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
if(WIN32)
    add_link_options(LINKER:--no-insert-timestamp)
endif()
