# The recogniser's acoustic model, adapted at build time to young voices and noisy rooms
# (tools/speechmodel) from the Debian model and speech made by espeak-ng and sox, into
# ${ZANDOR_SPEECH_MODEL_DIR} laid out as the pocketsphinx-en-us package lays out its own:
# en-us/ and cmudict-en-us.dict. The game and the tests take it before the stock model.
# Never committed: a model made before from the same recipe and inputs is copied from the
# cache beside every build tree instead of being made again.
option(ZANDOR_ADAPT_SPEECH_MODEL "Adapt the recogniser's acoustic model to young voices and noisy rooms" ON)
set(ZANDOR_SPEECH_MODEL_CACHE ${CMAKE_SOURCE_DIR}/.cache/speech-model CACHE PATH
    "Adapted speech models shared by the build trees, by recipe")
set(ZANDOR_SPEECH_MODEL_JOBS "" CACHE STRING
    "How many programs the adaptation runs at once (empty: one per core)")
set(ZANDOR_SPEECH_MODEL_DIR ${CMAKE_BINARY_DIR}/speech-model)
set(ZANDOR_STOCK_ACOUSTIC_MODEL ${POCKETSPHINX_MODELDIR}/en-us/en-us)
set(ZANDOR_SPEECH_DICTIONARY ${POCKETSPHINX_MODELDIR}/en-us/cmudict-en-us.dict)

if(ZANDOR_ADAPT_SPEECH_MODEL AND NOT TARGET zandor_speech_words)
  message(WARNING "no common-words list to make sentences of (see above): the recogniser keeps the stock acoustic model")
elseif(ZANDOR_ADAPT_SPEECH_MODEL)
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT Python3_Interpreter_FOUND)
    message(FATAL_ERROR "python3 is needed to adapt the speech model: install the Debian package python3")
  endif()
  find_program(ZANDOR_SPHINX_FE sphinx_fe)
  find_program(ZANDOR_MDEF_CONVERT pocketsphinx_mdef_convert)
  find_program(ZANDOR_SPHINXTRAIN_BW bw PATHS /usr/lib/sphinxtrain NO_DEFAULT_PATH)
  if(NOT ZANDOR_SPHINX_FE)
    message(FATAL_ERROR "sphinx_fe is needed to adapt the speech model: install the Debian package sphinxbase-utils")
  endif()
  if(NOT ZANDOR_MDEF_CONVERT)
    message(FATAL_ERROR "pocketsphinx_mdef_convert is needed to adapt the speech model: install the Debian package pocketsphinx")
  endif()
  if(NOT ZANDOR_SPHINXTRAIN_BW)
    message(FATAL_ERROR "SphinxTrain is needed to adapt the speech model: install the Debian package sphinxtrain")
  endif()
  get_filename_component(ZANDOR_SPHINXTRAIN_DIR ${ZANDOR_SPHINXTRAIN_BW} DIRECTORY)
  if(NOT EXISTS ${ZANDOR_STOCK_ACOUSTIC_MODEL}/sendump)
    message(FATAL_ERROR "no acoustic model at ${ZANDOR_STOCK_ACOUSTIC_MODEL} to adapt: install the Debian package pocketsphinx-en-us")
  endif()

  # The speech never says a word of the content or of the recogniser's test and benchmark
  # speech: the recogniser is measured on what it was not adapted on.
  set(excluded ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/tests/recogniser ${CMAKE_SOURCE_DIR}/bench/Recogniser.cpp)
  file(GLOB_RECURSE excluded_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/* ${CMAKE_SOURCE_DIR}/tests/recogniser/*)
  file(GLOB tool_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/speechmodel/*.py)
  file(GLOB stock_files CONFIGURE_DEPENDS ${ZANDOR_STOCK_ACOUSTIC_MODEL}/*)
  set(exclude_args)
  foreach(path IN LISTS excluded)
    list(APPEND exclude_args --exclude ${path})
  endforeach()
  set(jobs_args)
  if(ZANDOR_SPEECH_MODEL_JOBS)
    set(jobs_args --jobs ${ZANDOR_SPEECH_MODEL_JOBS})
  endif()

  # The made speech is cleaned of its noise by the recogniser's own suppressor, as what the
  # microphone hears is: built from the recogniser's sources rather than its library (which
  # needs the whole engine), and keying the model by those sources.
  add_executable(zandor_suppressnoise tools/suppressnoise/SuppressNoise.cpp platform/speech/NoiseSuppressor.cpp
                 platform/speech/WavFile.cpp)
  target_include_directories(zandor_suppressnoise PRIVATE ${CMAKE_SOURCE_DIR})
  set(suppressor_sources ${CMAKE_SOURCE_DIR}/platform/speech/NoiseSuppressor.h
                         ${CMAKE_SOURCE_DIR}/platform/speech/NoiseSuppressor.cpp)
  set(suppressor_args --suppressor $<TARGET_FILE:zandor_suppressnoise>)
  foreach(path IN LISTS suppressor_sources)
    list(APPEND suppressor_args --suppressor-source ${path})
  endforeach()

  # The tool finds an unchanged model in place (or in the cache) in a moment, so it may run
  # whenever an input file changes without the content's words having changed.
  add_custom_command(OUTPUT ${ZANDOR_SPEECH_MODEL_DIR}/adaptation.json
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/speechmodel/speechmodel.py
      --stock ${ZANDOR_STOCK_ACOUSTIC_MODEL}
      --dict ${ZANDOR_SPEECH_DICTIONARY}
      --words ${ZANDOR_SPEECH_WORDS}
      ${exclude_args}
      --sphinxtrain ${ZANDOR_SPHINXTRAIN_DIR}
      ${suppressor_args}
      --cache ${ZANDOR_SPEECH_MODEL_CACHE}
      --out ${ZANDOR_SPEECH_MODEL_DIR}
      ${jobs_args}
    DEPENDS ${tool_files} ${stock_files} zandor_suppressnoise ${suppressor_sources} ${ZANDOR_SPEECH_DICTIONARY} ${ZANDOR_SPEECH_WORDS}
            ${excluded_files} ${CMAKE_SOURCE_DIR}/bench/Recogniser.cpp
    COMMENT "Adapting the speech model to young voices and noisy rooms"
    VERBATIM)
  add_custom_target(zandor_speech_model ALL DEPENDS ${ZANDOR_SPEECH_MODEL_DIR}/adaptation.json)
  target_compile_definitions(zandor_platform PRIVATE ZANDOR_ADAPTED_MODELDIR="${ZANDOR_SPEECH_MODEL_DIR}")
endif()

# The game, the benchmark and the tests are declared after this file: once the whole tree
# is configured, each is made to wait for the model it will load, and the model's tests are
# told where everything is.
function(zandor_speech_model_complete)
  if(TARGET test_speechmodel)
    # The tests run the tool and SphinxTrain's programs as the media tests run the generator.
    target_link_libraries(test_speechmodel PRIVATE zandor_mediagen_core)
  endif()
  if(NOT TARGET zandor_speech_model)
    return()
  endif()
  foreach(target IN ITEMS zandor bench_Recogniser)
    if(TARGET ${target})
      add_dependencies(${target} zandor_speech_model)
    endif()
  endforeach()
  if(TARGET test_speechmodel)
    target_compile_definitions(test_speechmodel PRIVATE
      ZANDOR_ADAPTED_MODELDIR="${ZANDOR_SPEECH_MODEL_DIR}"
      ZANDOR_STOCK_ACOUSTIC_MODEL="${ZANDOR_STOCK_ACOUSTIC_MODEL}"
      ZANDOR_SPEECH_MODEL_TOOL="${CMAKE_SOURCE_DIR}/tools/speechmodel"
      ZANDOR_PYTHON="${Python3_EXECUTABLE}"
      ZANDOR_MDEF_CONVERT="${ZANDOR_MDEF_CONVERT}"
      ZANDOR_SPHINXTRAIN_DIR="${ZANDOR_SPHINXTRAIN_DIR}"
      ZANDOR_SUPPRESSOR="$<TARGET_FILE:zandor_suppressnoise>"
      ZANDOR_SUPPRESSOR_SOURCE="${CMAKE_SOURCE_DIR}/platform/speech/NoiseSuppressor.cpp")
    add_dependencies(test_speechmodel zandor_speech_model)
  endif()
endfunction()
cmake_language(DEFER CALL zandor_speech_model_complete)
