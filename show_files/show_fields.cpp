/*
 * Finds a field's choice by stored value or by word, scanning the span in order; the pointer
 * returned points into the caller's table.
 */
#include "show_files/show_fields.h"

namespace show_files {

const FieldChoice* ChoiceOf(const Field& field, std::string_view line) {
  if (field.Kind != FieldKind::Choice) return nullptr;
  const FieldChoice* missing = nullptr;
  for (const FieldChoice& choice : field.Choices) {
    if (choice.Value == line) return &choice;
    // The scan goes on, since a later exact match wins: for Order, "2" passes "0" first yet
    // returns shuffle.
    if (field.WhenMissing && choice.Value == field.WhenMissing) missing = &choice;
  }
  return missing;
}

const FieldChoice* ChoiceByWord(const Field& field, std::string_view word) {
  for (const FieldChoice& choice : field.Choices) {
    if (choice.Word == word) return &choice;
  }
  return nullptr;
}

}  // namespace show_files
