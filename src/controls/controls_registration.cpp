/*
 * Registers every class of the controls layer under the name the data uses to create it, covering
 * the controls, the scenarios and the state, state-machine and curve widgets. Once the classes are
 * registered, the frame-due rules of this layer are set. The curve's extra properties are then
 * declared, because its GetProperty and SetProperty answer them by name outside its property
 * table. Each declaration gives the property's name, its kind, its default as text and a
 * description.
 */
#include "controls/controls_registration.h"

#include "controls/button_control.h"
#include "controls/control_frame_due.h"
#include "controls/control_widget.h"
#include "controls/counter_controls.h"
#include "controls/curve_widget.h"
#include "controls/edit_control.h"
#include "controls/flash_scenario.h"
#include "controls/list_box_control.h"
#include "controls/progress_bar_control.h"
#include "controls/radio_group_control.h"
#include "controls/scenarios.h"
#include "controls/score_grid_control.h"
#include "controls/sequence_control.h"
#include "controls/state_scenario.h"
#include "controls/statemachine_widget.h"
#include "controls/states_widget.h"
#include "controls/text_reveal_control.h"
#include "controls/track_bar_control.h"
#include "data/class_registry.h"
#include "data/declared_properties.h"

namespace kestrelle {

// The string given to each class is the name objects are created by; a name in data must match it
// exactly as written here, including its spelling.
void RegisterControlsClasses() {
  RegisterObjectClass<TControlWidget>("Control");
  RegisterObjectClass<TButtonControl>("ButtonControl");
  RegisterObjectClass<TLabelControl>("LabelControl");
  RegisterObjectClass<TCheckBoxControl>("CheckBoxControl");
  RegisterObjectClass<TRadioGroupControl>("RadioGroupControl");
  RegisterObjectClass<TEditControl>("EditControl");
  RegisterObjectClass<TListBoxControl>("ListBoxControl");
  RegisterObjectClass<TTrackBarControl>("TrackBarControl");
  RegisterObjectClass<TProgressBarControl>("ProgressBarControl");
  RegisterObjectClass<TNumLabelControl>("NumLabelControl");
  RegisterObjectClass<TDigitTimerControl>("DigitTimerControl");
  RegisterObjectClass<THighScoresGridControl>("HighScoresGridControl");
  RegisterObjectClass<TSequenceControl>("SequenceControl");
  RegisterObjectClass<TControlTextVizualization>("control_text_vizualization");
  RegisterObjectClass<TTestScenario>("scenario");
  RegisterObjectClass<TTransparentScenario>("transparent_scenario");
  RegisterObjectClass<TMoveScenario>("move_scenario");
  RegisterObjectClass<TStateScenario>("state_scenario");
  RegisterObjectClass<TFlashScenario>("flash_scenario");
  RegisterObjectClass<TStatesWdiget>("states_widget");
  RegisterObjectClass<TStateMachineWidget>("statemachine_widget");
  RegisterObjectClass<TCurveWidget>("curve_widget");
  // Called only after every class of this layer is registered above.
  RegisterControlFrameDueRules();
  // What the curve answers by name outside its table.
  DeclareProperties(typeid(TCurveWidget),
                    {{"state", PropertyKind::kInt, "0", "never; read only: 1 once the curve is drawn"},
                     {"currentT", PropertyKind::kReal, "0", "never; the curve's progress, 0 to 1"},
                     {"stepping_direction", PropertyKind::kInt, "0",
                      "never; 1 or -1 steps the curve from its start or its end, else it stands"}});
}

}  // namespace kestrelle
