# Read by ctest after the tests it discovered: the tests that take far
# longer than the rest, with their seconds about (under the sanitizers,
# where they take longest). ctest starts tests of a higher cost first, so
# that the short ones fill the cores around the long ones rather than leave
# one of them to finish alone; it learns every test's time from its own
# runs, but a fresh tree has none yet. A name no longer in use is ignored.
set(kestrune_long_tests
  game.GameSoundTest.APlayedGameStaysBelowFullScale 85
  world.BroadPhaseTest.WithKindsSetTheGridAndTheExhaustiveSearchLeaveOutTheSamePairs 40
  world.BroadPhaseTest.RandomScenesRunAlikeWithTheGridAndWithTheExhaustiveSearch 25
  program.window.ReplayWindowTest.AGamePlayedInTheWindowVerifiesAndReplaysToTheSamePicture 25
  game.window.PictureWindowTest.TheHudShakesAsOnePieceWhenABombGoesOff 20)
while(kestrune_long_tests)
  list(POP_FRONT kestrune_long_tests name cost)
  set_tests_properties(${name} PROPERTIES COST ${cost})
endwhile()
