# Generated assets: the game's sounds (Ogg Vorbis), written by the `synth` tool into build/assets/sounds
# (the list of sounds is tools/synth/Recipes.h). A change to the synthesiser rebuilds
# the tool and so writes the sounds again (and removes any it no longer makes); the stamp
# marks a finished run.
target_link_libraries(synth PRIVATE PkgConfig::VORBISENC)  # libvorbisenc, libvorbis, libogg
set(HORDA_SOUND_DIR ${CMAKE_BINARY_DIR}/assets/sounds)
set(HORDA_SOUND_STAMP ${CMAKE_BINARY_DIR}/sounds.stamp)
add_custom_command(
  OUTPUT ${HORDA_SOUND_STAMP}
  COMMAND synth --prune ${HORDA_SOUND_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${HORDA_SOUND_STAMP}
  DEPENDS synth
  COMMENT "Generating sounds"
  VERBATIM)
add_custom_target(horda_assets DEPENDS ${HORDA_SOUND_STAMP})
