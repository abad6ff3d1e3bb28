/*
 * Registers each class of the widgets layer under the name data use for it. RegisterWidgetsClasses
 * then sets the frame-due rules of the layer's still classes and declares the properties that some
 * classes answer by hand, outside their property tables. DeclareHandledWidgetProperties only
 * describes those names: a kind, a default and a text for each. The work itself stays in the
 * classes, so an entry must change together with the class code it describes.
 */
#include "widgets/widgets_registration.h"

#include "data/class_registry.h"
#include "data/declared_properties.h"
#include "widgets/animation_widget.h"
#include "widgets/appearance_effect_widget.h"
#include "widgets/appearance_effects.h"
#include "widgets/clip_widgets.h"
#include "widgets/contour_widget.h"
#include "widgets/decorate_widget.h"
#include "widgets/function_particle_system.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/montecarlo_particle_system.h"
#include "widgets/motion_widgets.h"
#include "widgets/multi_particle_system.h"
#include "widgets/rect_widget.h"
#include "widgets/sound_widget.h"
#include "widgets/stochastic_particle_system.h"
#include "widgets/surface_widget.h"
#include "widgets/text_widget.h"
#include "widgets/transition_effect_widget.h"
#include "widgets/widget_factory.h"
#include "widgets/widget_frame_due.h"
#include "widgets/zoom_widgets.h"

namespace kestrelle {

namespace {

// What the motion and zoom widgets answer by name outside their tables.
void DeclareHandledWidgetProperties() {
  using K = PropertyKind;
  // sampling_step is read and written by TSmoothMoveWidget's own GetProperty and SetProperty,
  // which hold it into 0..1.
  DeclareProperties(typeid(TSmoothMoveWidget),
                    {{"sampling_step", K::kReal, "0.25", "always, by the class; clamped into 0 to 1"}});
  // One text is shared by all three zoom entries, since TZoomWidget saves "zoom" when the two
  // agree and otherwise "zoomx" and "zoomy".
  const char* zoomRule = "by the class: zoom when the two agree, else zoomx and zoomy";
  // zoomx and zoomy default to "the zoom" because LoadProperties reads each one with the loaded
  // "zoom" as its default.
  DeclareProperties(typeid(TZoomWidget), {{"zoom", K::kReal, "1", zoomRule},
                                          {"zoomx", K::kReal, "the zoom", zoomRule},
                                          {"zoomy", K::kReal, "the zoom", zoomRule}});
  // One text is shared by all seven move-widget entries.
  const char* loadedOnly = "never; read on load by the class; set only (reads give nothing)";
  DeclareProperties(typeid(TMoveWidget), {{"startposx", K::kInt, "anchor_left", loadedOnly},
                                          {"startposy", K::kInt, "anchor_top", loadedOnly},
                                          {"endposx", K::kInt, "0", loadedOnly},
                                          {"endposy", K::kInt, "0", loadedOnly},
                                          {"start_trans_level", K::kInt, "transparentlevel", loadedOnly},
                                          {"end_trans_level", K::kInt, "255", loadedOnly},
                                          {"resourcename", K::kString, "", loadedOnly}});
}

}  // namespace

// The strings are the class names data give. Several differ from the type names and must stay as
// they are for data to load.
void RegisterWidgetsClasses() {
  // "group_widget" makes the visual group, not the plain TGroupWidget.
  RegisterObjectClass<TVisualGroupWidget>("group_widget");
  RegisterObjectClass<TSurfaceWidget>("surface_widget");
  RegisterObjectClass<TLinkedSurfaceWidget>("linked_surface_widget");
  RegisterObjectClass<TReplicatorWidget>("replicator_widget");
  RegisterObjectClass<TRectWidget>("rect_widget");
  RegisterObjectClass<TWidgetFactory>("WidgetFactory");
  RegisterObjectClass<TImageWidget>("image_widget");
  RegisterObjectClass<TAnimationWidget>("animation_widget");
  RegisterObjectClass<TSequenceAnimationWidget>("sequence_animation_widget");
  RegisterObjectClass<TBlinkWidget>("blink_widget");
  RegisterObjectClass<TTextWidget>("text_widget");
  RegisterObjectClass<TSoundWidget>("sound_widget");
  // Four particle system kinds are registered, each under its own name.
  RegisterObjectClass<TStochasticParticleSystem>("stochastic_particle_system");
  RegisterObjectClass<TMonteCarloParticleSystem>("montecarlo_particle_system");
  RegisterObjectClass<TFunctionParticleSystem>("function_particle_system");
  RegisterObjectClass<TMultiParticleSystem>("multi_particle_system");
  // The root of every game screen, with its show and hide effects.
  RegisterObjectClass<TAppearanceEffectWdiget>("appearance_effect_widget");
  RegisterObjectClass<TAppearanceEffectCollection>("appearance_effects");
  RegisterObjectClass<TFunctionAppearanceEffect>("func_appearance_effect");
  RegisterObjectClass<TSequienceTransitionEffectWdiget>("sequience_transition_effect");
  RegisterObjectClass<TSmoothMoveWidget>("smooth_move_widget");
  RegisterObjectClass<TZoomWidget>("zoom_widget");
  RegisterObjectClass<TRotateWidget>("rotate_widget");
  // The clock-driven rotation has its own name, separate from rotate_widget.
  RegisterObjectClass<TTimedRotateWidget>("rotate_widget_timed");
  RegisterObjectClass<TMaskedSurfaceWidget>("masked_widget");
  RegisterObjectClass<TContourWidget>("contour_widget");
  RegisterObjectClass<TCutSectorWidget>("cutsector_widget");
  RegisterObjectClass<TScrollAreaWidget>("scrollarea_widget");
  RegisterObjectClass<TMoveWidget>("move_widget");
  RegisterObjectClass<TCircularMotionWidget>("circular_motion_widget");
  // Run after the classes above are registered.
  RegisterWidgetFrameDueRules();
  // The hand-handled names are declared last.
  DeclareHandledWidgetProperties();
}

}  // namespace kestrelle
