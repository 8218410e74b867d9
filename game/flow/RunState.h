#pragma once
// The game's statics (coins, unlocked levels, bought weapons, the singletons the flow
// components find each other by) as a fresh start of the app has them. The app gets
// them from a new process; tests that start the app again in one process call this.
void reset_run_state();
