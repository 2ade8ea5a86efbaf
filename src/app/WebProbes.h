// The questions the browser tests ask of the game, built into the tests' copy of the site only.
#pragma once

class Scene;

namespace WebProbes {
// The scene the answers are read from; call once it is built.
void Attach(Scene& scene);
// When the page's address asks for the daily sets of some dates (?daily=YYYY-MM-DD,YYYY-MM-DD...),
// leaves them as text for the page (Module.report), each date in portrait and then landscape, as the
// desktop's levels tool prints them, and returns true: the game is not started then.
bool WriteAskedReport();
} // namespace WebProbes
