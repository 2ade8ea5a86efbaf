// What a countdown kept outside routines and tweens asks of the frame loop, which sleeps while nothing is
// due.
#pragma once

// The loop gathers the requests made during a frame and rests until the earliest of them (or until input)
// when nothing else moves. A behaviour that counts time in its updates asks again in every frame it counts,
// and adds up Time::SinceLastFrame() so that the time slept is counted too.
namespace Wake {
// The next frame is needed at the usual rate.
void NextFrame();
// A frame is needed once this many seconds of game time (slowed or stopped with the time scale) or of
// real time have passed.
void AfterSeconds(double gameSeconds);
void AfterRealSeconds(double realSeconds);
// Real seconds until the earliest request made since the last call, infinity when none; forgets them.
double TakeSoonest();
} // namespace Wake
