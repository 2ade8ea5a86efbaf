# Build-time data: the audio clips, synthesised by tavo-synth into the build folder's staged data.
if(TARGET tavo-synth)
  set(TAVO_AUDIO_DIR "${TAVO_STAGE_DIR}/audio")
  set(TAVO_AUDIO_FILES "${TAVO_AUDIO_DIR}/glamour.wav" "${TAVO_AUDIO_DIR}/_menu_amb.wav")
  foreach(octave 3 4)
    foreach(note C D E F G A B)
      list(APPEND TAVO_AUDIO_FILES "${TAVO_AUDIO_DIR}/${note}${octave}.wav" "${TAVO_AUDIO_DIR}/${note}${octave}_low.wav")
    endforeach()
  endforeach()
  add_custom_command(OUTPUT ${TAVO_AUDIO_FILES}
                     COMMAND tavo-synth "${TAVO_AUDIO_DIR}"
                     DEPENDS tavo-synth
                     COMMENT "Synthesising the audio clips")
  add_custom_target(tavo_audio DEPENDS ${TAVO_AUDIO_FILES})
  add_dependencies(tavo tavo_audio)
endif()
