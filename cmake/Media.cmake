# The content pack's generated media: pictures drawn from the colour emoji font or from
# our own drawings (librsvg), voice clips spoken by festival (espeak-ng where festival
# cannot say a line), recorded sounds from the Tux Paint stamps and sounds made by sox,
# from the manifests in content/media/, written into the build tree's content pack beside
# the copied files. They are build outputs and never committed.
#
# The generator runs over every manifest on each build and skips the entries whose
# recipe has not changed since their outputs were made (entries.stamps), so editing one
# line redoes one entry and an unchanged tree costs a few milliseconds.

find_program(ZANDOR_ESPEAK_NG espeak-ng)
if(NOT ZANDOR_ESPEAK_NG)
  message(FATAL_ERROR "espeak-ng is needed to make the voice clips: install the Debian package espeak-ng")
endif()
find_program(ZANDOR_FESTIVAL festival)
find_program(ZANDOR_TEXT2WAVE text2wave)
if(NOT ZANDOR_FESTIVAL OR NOT ZANDOR_TEXT2WAVE OR NOT EXISTS /usr/share/festival/voices/us/cmu_us_slt_arctic_hts)
  message(FATAL_ERROR "festival and its voice are needed to make the voice clips: install the Debian packages festival and festvox-us-slt-hts")
endif()
# The stamps' sounds, taken out of their Debian package once into .cache/ (beside every
# build tree) unless the package is installed.
if(NOT ZANDOR_TUXPAINT_STAMPS OR NOT EXISTS ${ZANDOR_TUXPAINT_STAMPS}/animals)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/stamps.sh
    OUTPUT_VARIABLE stamps OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE stamps_failed)
  if(stamps_failed OR NOT EXISTS ${stamps}/animals)
    message(FATAL_ERROR "the recorded sounds of the Tux Paint stamps are needed: scripts/stamps.sh could not take them from the Debian package tuxpaint-stamps-default")
  endif()
  set(ZANDOR_TUXPAINT_STAMPS ${stamps} CACHE PATH "The Tux Paint stamps' folder, whose recorded sounds the pack uses" FORCE)
endif()
find_program(ZANDOR_SOX sox)
if(NOT ZANDOR_SOX)
  message(FATAL_ERROR "sox is needed to make the sounds and songs: install the Debian package sox")
endif()
find_program(ZANDOR_RSVG rsvg-convert)
if(NOT ZANDOR_RSVG)
  message(FATAL_ERROR "rsvg-convert is needed to draw the pet: install the Debian package librsvg2-bin")
endif()
find_file(ZANDOR_EMOJI_FONT NotoColorEmoji.ttf
  PATHS /usr/share/fonts /usr/local/share/fonts
  PATH_SUFFIXES truetype/noto noto truetype)
if(NOT ZANDOR_EMOJI_FONT)
  message(FATAL_ERROR "the Noto Color Emoji font is needed to make the pictures: install the Debian package fonts-noto-color-emoji")
endif()

add_subdirectory(${CMAKE_SOURCE_DIR}/tools ${CMAKE_BINARY_DIR}/tools)

set(ZANDOR_MEDIA_MANIFEST_DIR ${CMAKE_SOURCE_DIR}/content/media)
set(ZANDOR_MEDIA_STATE ${CMAKE_BINARY_DIR}/media)
# Made media kept by recipe beside every build tree, so the sanitizer tree (or a fresh
# one) copies what the ordinary tree made instead of saying every line again.
set(ZANDOR_MEDIA_CACHE ${CMAKE_SOURCE_DIR}/.cache/media CACHE PATH "Generated media shared by the build trees")
file(MAKE_DIRECTORY ${ZANDOR_MEDIA_STATE})
# Globbed so that a manifest appearing later reconfigures the build and is picked up.
# Any folder may hold more of each kind (chat/voice.txt beside voice.txt): a manifest's
# file name says what it makes.
file(GLOB_RECURSE ZANDOR_MEDIA_MANIFESTS CONFIGURE_DEPENDS ${ZANDOR_MEDIA_MANIFEST_DIR}/*.txt)
list(SORT ZANDOR_MEDIA_MANIFESTS)
# The drawings a vectors.txt renders: a changed drawing reruns the generator too.
file(GLOB_RECURSE ZANDOR_MEDIA_DRAWINGS CONFIGURE_DEPENDS ${ZANDOR_MEDIA_MANIFEST_DIR}/*.svg)

set(manifest_args)
set(manifest_files)
foreach(manifest IN LISTS ZANDOR_MEDIA_MANIFESTS)
  get_filename_component(kind ${manifest} NAME_WE)
  if(kind MATCHES "^(pictures|voice|sounds|vectors)$")
    list(APPEND manifest_args --${kind} ${manifest})
    list(APPEND manifest_files ${manifest})
  else()
    message(WARNING "${manifest}: not a media manifest (expected pictures.txt, voice.txt, sounds.txt or vectors.txt); ignored")
  endif()
endforeach()

if(manifest_files)
  # Run on every build rather than only when a manifest changes: a no-op run takes
  # milliseconds, and it also restores outputs that were deleted from the build tree,
  # which a stamp file would hide from the build tool.
  add_custom_target(zandor_media ALL
    COMMAND zandor_mediagen
      --out ${ZANDOR_CONTENT_OUT}
      --stamps ${ZANDOR_MEDIA_STATE}/entries.stamps
      --cache ${ZANDOR_MEDIA_CACHE}
      --font ${ZANDOR_EMOJI_FONT}
      --festival ${ZANDOR_FESTIVAL}
      --espeak ${ZANDOR_ESPEAK_NG}
      --sox ${ZANDOR_SOX}
      --recordings ${ZANDOR_TUXPAINT_STAMPS}
      --rsvg ${ZANDOR_RSVG}
      ${manifest_args}
    DEPENDS ${manifest_files} ${ZANDOR_MEDIA_DRAWINGS}
    COMMENT "Generating the content pack's pictures, voice clips and sounds"
    VERBATIM)
else()
  add_custom_target(zandor_media ALL)
endif()
# Whatever waits for the content pack gets the media with it.
add_dependencies(zandor_content zandor_media)

# The media tests run the generator itself on manifests of their own. tests/ is added
# after this file, so the test program is completed once the whole tree is configured.
function(zandor_media_complete_tests)
  if(TARGET test_media)
    target_link_libraries(test_media PRIVATE zandor_mediagen_core)
    target_compile_definitions(test_media PRIVATE
      ZANDOR_MEDIAGEN="$<TARGET_FILE:zandor_mediagen>"
      ZANDOR_EMOJI_FONT="${ZANDOR_EMOJI_FONT}"
      ZANDOR_ESPEAK_NG="${ZANDOR_ESPEAK_NG}"
      ZANDOR_FESTIVAL="${ZANDOR_FESTIVAL}"
      ZANDOR_TUXPAINT_STAMPS="${ZANDOR_TUXPAINT_STAMPS}"
      ZANDOR_SOX="${ZANDOR_SOX}"
      ZANDOR_RSVG="${ZANDOR_RSVG}")
    # One test checks the content pack's own media, so they must be made first.
    add_dependencies(test_media zandor_mediagen zandor_media zandor_content)
  endif()
endfunction()
cmake_language(DEFER CALL zandor_media_complete_tests)
