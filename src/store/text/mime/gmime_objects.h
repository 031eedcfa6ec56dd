// SPDX-License-Identifier: GPL-3.0-or-later
// GMime for the files of this folder alone: the library started once, and
// owning handles for its objects. No header outside src/store/text/mime includes
// this one, so GMime and GLib stay out of every other file.
#pragma once

#include <gmime/gmime.h>

#include <memory>

namespace tolvane::mime {

// Starts GMime the first time it is called; safe from any thread.
void StartGMime();

struct TUnrefObject {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// One reference to a GObject, given up when the handle dies.
template <class T>
using TObject = std::unique_ptr<T, TUnrefObject>;

struct TFreeParserOptions {
  void operator()(GMimeParserOptions* options) const { g_mime_parser_options_free(options); }
};

using TParserOptions = std::unique_ptr<GMimeParserOptions, TFreeParserOptions>;

}  // namespace tolvane::mime
