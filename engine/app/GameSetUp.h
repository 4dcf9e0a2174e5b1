#pragma once

/// The game's set-up, declared by the engine and defined by the game. The
/// program entry calls it once the engine has started: it loads the game's
/// assets and creates its first objects. The engine never includes game code;
/// this one function is the seam between them.
void gameSetUp();
