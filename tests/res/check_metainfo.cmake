# cmake -DAPPSTREAMCLI=<appstreamcli> -DFILE=<metainfo file> -P check_metainfo.cmake
# Validates the metainfo file pedantically, offline: every remark (error, warning, info or
# pedantic hint) fails the check. The one exception is how the file names its developer. No
# form suits both AppStream versions that Debian ships: 0.16 (Debian 12) knows only
# <developer_name> and calls <developer> an unknown tag, while 1.0 (Debian 13) still reads
# <developer_name> but calls it deprecated and misses <developer>. The file keeps the form both
# read; from 1.0 on, exactly those two remarks are let through.
execute_process(COMMAND "${APPSTREAMCLI}" --version OUTPUT_VARIABLE version_text)
string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" version "${version_text}")
execute_process(COMMAND "${APPSTREAMCLI}" validate --pedantic --no-net --no-color "${FILE}"
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
set(remarks "${output}")
if(version VERSION_GREATER_EQUAL 1.0)
  foreach(tolerated developer-name-tag-deprecated developer-info-missing)
    string(REGEX REPLACE "I: [^ \n]+: ${tolerated}\n" "" remarks "${remarks}")
  endforeach()
endif()
if(NOT status EQUAL 0 OR remarks MATCHES "[EWIP]: [^ \n]+:")
  message(FATAL_ERROR "appstreamcli ${version} (status ${status}):\n${output}")
endif()
message(STATUS "metainfo valid for appstreamcli ${version}")
