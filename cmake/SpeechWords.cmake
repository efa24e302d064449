# The common English words the recogniser hears as rivals of the expected answers, taken at
# build time from the speech model's own language model into the content pack (never committed).
set(ZANDOR_LANGUAGE_MODEL "${POCKETSPHINX_MODELDIR}/en-us/en-us.lm.bin" CACHE FILEPATH
    "the speech model's English language model (package pocketsphinx-en-us)")
set(ZANDOR_SPEECH_WORDS ${ZANDOR_CONTENT_OUT}/Speech/Words.txt)
if(EXISTS "${ZANDOR_LANGUAGE_MODEL}")
  add_executable(zandor_speechwords tools/speechwords/SpeechWords.cpp)
  target_link_libraries(zandor_speechwords PRIVATE PkgConfig::POCKETSPHINX)
  add_custom_command(OUTPUT ${ZANDOR_SPEECH_WORDS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZANDOR_CONTENT_OUT}/Speech
    COMMAND zandor_speechwords ${ZANDOR_LANGUAGE_MODEL} ${POCKETSPHINX_MODELDIR}/en-us/cmudict-en-us.dict
            ${ZANDOR_SPEECH_WORDS} 5000
    DEPENDS zandor_speechwords ${ZANDOR_LANGUAGE_MODEL}
    COMMENT "Listing the common words the recogniser tells from the answers" VERBATIM)
  add_custom_target(zandor_speech_words ALL DEPENDS ${ZANDOR_SPEECH_WORDS})
  add_dependencies(zandor_content zandor_speech_words)
else()
  message(WARNING "no language model at ${ZANDOR_LANGUAGE_MODEL}: the recogniser will have no rival words")
endif()
