# Generated assets: the game's sounds, written by the `synth` tool into build/assets.
set(HORDA_SOUND_NAMES
  pistol_shot rifle_shot shotgun_shot sniper_shot rocket_shot dry_fire magazine_out magazine_in
  reload_end weapon_draw zombie_groan zombie_attack zombie_death explosion head_shot door ui_click
  menu_music footstep grenade_bounce prop_break)
set(HORDA_SOUND_DIR ${CMAKE_BINARY_DIR}/assets/sounds)
set(HORDA_SOUND_FILES)
foreach(name ${HORDA_SOUND_NAMES})
  list(APPEND HORDA_SOUND_FILES ${HORDA_SOUND_DIR}/${name}.wav)
endforeach()
add_custom_command(
  OUTPUT ${HORDA_SOUND_FILES}
  COMMAND synth ${HORDA_SOUND_DIR}
  DEPENDS synth
  COMMENT "Generating sounds"
  VERBATIM)
add_custom_target(horda_assets DEPENDS ${HORDA_SOUND_FILES})
