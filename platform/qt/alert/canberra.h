// libcanberra, loaded the first time a bell is to be rung rather than at start-up: the library
// and the sound codecs it brings stay out of memory for a clock that never rings.
#pragma once

#include <canberra.h>

namespace tokei {

struct Canberra {
  // The library's functions, or nullptr when it cannot be loaded. Loaded once.
  static const Canberra* Get();

  decltype(&ca_context_create) context_create;
  decltype(&ca_context_destroy) context_destroy;
  decltype(&ca_context_change_props) context_change_props;
  decltype(&ca_context_open) context_open;
  decltype(&ca_context_play_full) context_play_full;
  decltype(&ca_proplist_create) proplist_create;
  decltype(&ca_proplist_destroy) proplist_destroy;
  decltype(&ca_proplist_sets) proplist_sets;
  decltype(&ca_strerror) strerror;
};

}  // namespace tokei
