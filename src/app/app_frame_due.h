#pragma once
// When the game object and the plain and loading screens next need a frame (app/frame_due.h).

namespace kestrelle {

// Sets the rules of the app layer's classes.
void RegisterAppFrameDueRules();

}  // namespace kestrelle
