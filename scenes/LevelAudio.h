#pragma once

class AudioManager;

// The level scene's sound director with its two channels (music looped) and
// the game's clips; returned for the scene's installer to bind.
AudioManager* AddLevelAudio();
