# Run by cpack with the package's files laid out, before it packs them: cpack gives its files the
# time SOURCE_DATE_EPOCH, but not every folder it makes for them, so every file and folder is
# given that time here.
execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -exec touch -h -d
                        "@$ENV{SOURCE_DATE_EPOCH}" {} + RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not set the package's time stamps")
endif()
