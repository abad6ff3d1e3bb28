/*
 * Registers the app layer's frame-due rules and then its object classes (engine, game, resources,
 * sounds, screens, settings commands), so the class registry can make them by name from the
 * definition files.
 */
#include "app/app_registration.h"

#include "app/app_frame_due.h"
#include "app/engine.h"
#include "app/engine_control.h"
#include "app/game.h"
#include "app/game_screen.h"
#include "app/resources.h"
#include "app/settings_commands.h"
#include "app/sounds.h"
#include "app/standard_screens/standard_screens.h"
#include "data/class_registry.h"

namespace kestrelle {

void RegisterAppClasses() {
  RegisterAppFrameDueRules();
  RegisterObjectClass<TEngine>(kEngineClassName);
  RegisterObjectClass<TGame>("Game");
  RegisterResourceClasses();
  RegisterSoundClasses();
  RegisterScreenClasses();
  RegisterStandardScreenClasses();
  RegisterSettingsCommandClasses();
}

}  // namespace kestrelle
