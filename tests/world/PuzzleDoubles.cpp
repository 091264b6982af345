/*
 * Connects the component doubles to level data: the Reflect bodies map JSON fields to members, and
 * the registrations let scenes name the classes as component types. The bodies that call Field are
 * here because the header only forward-declares TypeBuilder.
 */
#include "world/PuzzleDoubles.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Testing {

void UsableItem::Reflect(Engine::TypeBuilder<UsableItem>& t) { t.Field("consumed", &UsableItem::consumed); }
void RecordingTransport::Reflect(Engine::TypeBuilder<RecordingTransport>& t) {
  t.Field("transporting", &RecordingTransport::transporting);
}

void FixedItemSource::Reflect(Engine::TypeBuilder<FixedItemSource>& t) { t.Field("item", &FixedItemSource::item); }

BRASK_REGISTER_COMPONENT(HeldItem);
BRASK_REGISTER_COMPONENT(FixedItemSource);
BRASK_REGISTER_COMPONENT(UsableItem);
BRASK_REGISTER_COMPONENT(RecordingTrapMaker);
BRASK_REGISTER_COMPONENT(RecordingPortrait);
BRASK_REGISTER_COMPONENT(RecordingTransport);
BRASK_REGISTER_COMPONENT(RecordingMessageView);

}  // namespace Orvalis::Testing
