# The release, written once: its version is project()'s, and packaging/changelog's newest
# entry must be that version, or the Debian package would claim another. The AppStream
# metadata is made from both: the version, on the day of the entry's sign-off line
# (" -- NAME <MAIL>  Tue, 15 Dec 2026 12:00:00 +0000").
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog razg_changelog_top LIMIT_COUNT 1)
if(NOT razg_changelog_top MATCHES "^razg \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog starts with \"${razg_changelog_top}\"; "
                        "add an entry for ${PROJECT_VERSION} on top")
endif()

file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog razg_signoff REGEX "^ -- " LIMIT_COUNT 1)
if(NOT razg_signoff MATCHES ", ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "packaging/changelog's newest entry has no date: \"${razg_signoff}\"")
endif()
set(razg_day ${CMAKE_MATCH_1})
set(razg_month_name ${CMAKE_MATCH_2})
set(razg_year ${CMAKE_MATCH_3})
string(REGEX REPLACE "^0" "" razg_day ${razg_day})
set(razg_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND razg_months ${razg_month_name} razg_month)
math(EXPR razg_month "${razg_month} + 1")
foreach(part razg_day razg_month)
    if(${part} LESS 10)
        set(${part} 0${${part}})
    endif()
endforeach()
set(razg_release_date ${razg_year}-${razg_month}-${razg_day})

set(RAZG_METAINFO ${CMAKE_BINARY_DIR}/desktop/${RAZG_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/desktop/${RAZG_APP_ID}.metainfo.xml.in ${RAZG_METAINFO} @ONLY)
