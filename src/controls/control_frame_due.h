#pragma once
// When the controls layer's classes that say next need a frame (app/frame_due.h): the button, the
// label and the progress bar as their children say, and a flash scenario while it runs.

namespace kestrelle {

// Sets the rules of the controls layer's classes.
void RegisterControlFrameDueRules();

}  // namespace kestrelle
