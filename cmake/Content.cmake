# The content pack in the build tree: the committed content/ copied as it is, with the
# generated media written beside it by Media.cmake.
set(ZANDOR_CONTENT_OUT ${CMAKE_BINARY_DIR}/content)
file(GLOB_RECURSE ZANDOR_CONTENT_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/content/*)
set(ZANDOR_CONTENT_COPIES)
foreach(f IN LISTS ZANDOR_CONTENT_FILES)
  add_custom_command(OUTPUT ${ZANDOR_CONTENT_OUT}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/content/${f} ${ZANDOR_CONTENT_OUT}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/content/${f} VERBATIM)
  list(APPEND ZANDOR_CONTENT_COPIES ${ZANDOR_CONTENT_OUT}/${f})
endforeach()
add_custom_target(zandor_content ALL DEPENDS ${ZANDOR_CONTENT_COPIES})
