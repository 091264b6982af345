/*
 * Makes each saved unlock flag available as a component that a section view can find on its own
 * object through IHintModuleSave. The flag is a pointer to member given as template argument, so
 * the concrete classes share their code and differ only in the bool they reach. Reading and
 * writing both start with Info, which locates the entry for the record passed in. No module
 * remembers a record, so one module can serve one record after another.
 */
#pragma once
// The save modules of the detail sections, one per flag of an element's entry in the hint
// progress record: Unlocked reads the flag, OnSave sets it in memory (the hints mediator stores
// the record). Each module takes one kind of record; a record of the other kind is an error
// (std::invalid_argument).
#include "core/data/HintSaveData.h"
#include "hints/screen/sections/IHintSections.h"
#include "platform/core/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Data {
class IHintsMediator;
}

namespace Orvalis::Views::Hints {

// A module of this plain type keeps nothing and reports locked for every record, so a section that
// uses it is locked again at its next Initialize.
class SaveHintModuleBase : public Engine::Component, public IHintModuleSave {
 public:
  void OnSave(Data::Hints::IHintData*) override {}
  bool Unlocked(Data::Hints::IHintData*) override { return false; }
  static void Reflect(Engine::TypeBuilder<SaveHintModuleBase>& t) {}
};

// A module over one member of an item entry's flags.
template <bool Data::HintSaveItemInfo::*Flag>
class SaveHintItemModule : public SaveHintModuleBase {
 public:
  // Only true is ever written, so saving twice changes nothing and no module can lock a section
  // again. When Info finds no entry, the save is dropped without an error.
  void OnSave(Data::Hints::IHintData* data) override {
    if (Data::HintSaveItemInfo* info = Info(data)) info->*Flag = true;
  }
  // A missing entry reads as locked, and the null test before the flag keeps the read from going
  // through a null pointer. A record of the wrong kind still throws from Info instead of reading
  // as false.
  bool Unlocked(Data::Hints::IHintData* data) override {
    Data::HintSaveItemInfo* info = Info(data);
    return info && info->*Flag;
  }
  void Inject(Engine::Resolver& resolver) override;

 private:
  // Null while no record is in memory.
  Data::HintSaveItemInfo* Info(Data::Hints::IHintData* data);
  // Not owned. It stays null until Inject has run, and both OnSave and Unlocked depend on it
  // through Info.
  Data::IHintsMediator* hintsMediator = nullptr;  // injected
};

// Puzzle entries have their own flags struct, and a pointer to member is tied to its struct, so an
// item flag given here does not compile.
template <bool Data::HintSavePuzleInfo::*Flag>
class SaveHintPuzleModule : public SaveHintModuleBase {
 public:
  // With Flag as itemsUnlocked, this sets itemsUnlocked in the puzzle's entry and leaves its other
  // flags as they were.
  void OnSave(Data::Hints::IHintData* data) override {
    if (Data::HintSavePuzleInfo* info = Info(data)) info->*Flag = true;
  }
  bool Unlocked(Data::Hints::IHintData* data) override {
    Data::HintSavePuzleInfo* info = Info(data);
    return info && info->*Flag;
  }
  void Inject(Engine::Resolver& resolver) override;

 private:
  // Null when there is no save store, no entry for the puzzle or an entry of another type. The
  // pointer leads into the entry, so use it at once and do not keep it.
  Data::HintSavePuzleInfo* Info(Data::Hints::IHintData* data);
  Data::IHintsMediator* hintsMediator = nullptr;  // injected
};

class SaveHintItemModuleDescription final : public SaveHintItemModule<&Data::HintSaveItemInfo::dscUnlocked> {
 public:
  // Names SaveHintModuleBase as the base and passes over the template between them, which is not
  // registered itself.
  static void Reflect(Engine::TypeBuilder<SaveHintItemModuleDescription>& t) { t.Base<SaveHintModuleBase>(); }
};
class SaveHintItemModuleLocations final : public SaveHintItemModule<&Data::HintSaveItemInfo::locUnlocked> {
 public:
  static void Reflect(Engine::TypeBuilder<SaveHintItemModuleLocations>& t) { t.Base<SaveHintModuleBase>(); }
};
class SaveHintItemModulePuzles final : public SaveHintItemModule<&Data::HintSaveItemInfo::pzlsUnlocked> {
 public:
  static void Reflect(Engine::TypeBuilder<SaveHintItemModulePuzles>& t) { t.Base<SaveHintModuleBase>(); }
};
class SaveHintItemModuleCheater final : public SaveHintItemModule<&Data::HintSaveItemInfo::cheaterUnlocked> {
 public:
  static void Reflect(Engine::TypeBuilder<SaveHintItemModuleCheater>& t) { t.Base<SaveHintModuleBase>(); }
};
// The two radar flags are separate, so unlocking the first leaves the second locked.
class SaveHintItemModuleRadar1 final : public SaveHintItemModule<&Data::HintSaveItemInfo::radar1Unlocked> {
 public:
  static void Reflect(Engine::TypeBuilder<SaveHintItemModuleRadar1>& t) { t.Base<SaveHintModuleBase>(); }
};
class SaveHintItemModuleRadar2 final : public SaveHintItemModule<&Data::HintSaveItemInfo::radar2Unlocked> {
 public:
  static void Reflect(Engine::TypeBuilder<SaveHintItemModuleRadar2>& t) { t.Base<SaveHintModuleBase>(); }
};
// This dscUnlocked belongs to the puzzle struct. The item flag of the same name is another bool in
// another entry, so unlocking one does not touch the other.
class SaveHintPuzleModuleDescription final : public SaveHintPuzleModule<&Data::HintSavePuzleInfo::dscUnlocked> {
 public:
  static void Reflect(Engine::TypeBuilder<SaveHintPuzleModuleDescription>& t) { t.Base<SaveHintModuleBase>(); }
};
class SaveHintPuzleModuleLocations final : public SaveHintPuzleModule<&Data::HintSavePuzleInfo::locUnlocked> {
 public:
  static void Reflect(Engine::TypeBuilder<SaveHintPuzleModuleLocations>& t) { t.Base<SaveHintModuleBase>(); }
};
// Puzzle entries have itemsUnlocked where item entries have pzlsUnlocked, so this class and
// SaveHintItemModulePuzles are counterparts.
class SaveHintPuzleModuleItems final : public SaveHintPuzleModule<&Data::HintSavePuzleInfo::itemsUnlocked> {
 public:
  static void Reflect(Engine::TypeBuilder<SaveHintPuzleModuleItems>& t) { t.Base<SaveHintModuleBase>(); }
};
class SaveHintPuzleModuleCheater final : public SaveHintPuzleModule<&Data::HintSavePuzleInfo::cheaterUnlocked> {
 public:
  static void Reflect(Engine::TypeBuilder<SaveHintPuzleModuleCheater>& t) { t.Base<SaveHintModuleBase>(); }
};
class SaveHintPuzleModuleRadar1 final : public SaveHintPuzleModule<&Data::HintSavePuzleInfo::radar1Unlocked> {
 public:
  static void Reflect(Engine::TypeBuilder<SaveHintPuzleModuleRadar1>& t) { t.Base<SaveHintModuleBase>(); }
};
class SaveHintPuzleModuleRadar2 final : public SaveHintPuzleModule<&Data::HintSavePuzleInfo::radar2Unlocked> {
 public:
  static void Reflect(Engine::TypeBuilder<SaveHintPuzleModuleRadar2>& t) { t.Base<SaveHintModuleBase>(); }
};

}  // namespace Orvalis::Views::Hints
