/*
 * Loads libcanberra at run time with dlopen and looks up each function it uses with dlsym, so the
 * program runs where the library is absent. Get runs Load at most once through a function-local
 * static, and every later call returns the same table or nullptr.
 */
#include "platform/qt/alert/canberra.h"

#include <dlfcn.h>

#include "platform/qt/tracing.h"

namespace tokei {

namespace {

template <typename F>
bool Find(void* library, const char* name, F& function) {
  // The pointer type F comes from the field passed in, so each looked-up name must match its
  // field's declaration.
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

Canberra* Load() {
  void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    qCWarning(lcAlert, "sound: libcanberra not loaded: %s", dlerror());
    return nullptr;
  }
  static Canberra api;
  // The && chain stops at the first name not found, so dlerror below reports that lookup.
  if (Find(library, "ca_context_create", api.context_create) &&
      Find(library, "ca_context_destroy", api.context_destroy) &&
      Find(library, "ca_context_change_props", api.context_change_props) &&
      Find(library, "ca_context_open", api.context_open) &&
      Find(library, "ca_context_play_full", api.context_play_full) &&
      Find(library, "ca_proplist_create", api.proplist_create) &&
      Find(library, "ca_proplist_destroy", api.proplist_destroy) &&
      Find(library, "ca_proplist_sets", api.proplist_sets) &&
      Find(library, "ca_strerror", api.strerror)) {
    return &api;
  }
  qCWarning(lcAlert, "sound: libcanberra lacks a function: %s", dlerror());
  // A library missing any function is not used at all, so it is unloaded.
  dlclose(library);
  return nullptr;
}

}  // namespace

const Canberra* Canberra::Get() {
  // A failed load is not retried.
  static const Canberra* const api = Load();
  return api;
}

}  // namespace tokei
