#pragma once
// The change stamp of a master set. An edit writes twelve digits yyyymmddhhmm of local time;
// creating or renaming a set writes the bare date yyyy-mm-dd. Whatever form is stored, stamps
// are compared and shown in their twelve-digit form, so "2024-05-20" counts as 202405200000.

#include "core/clock.h"
#include "core/state.h"

#include <QString>

namespace masters {

// The twelve digits yyyymmddhhmm of a stored stamp, as the stamp reader of the set files
// gives them: "000000000000" for none, a date text yyyy-mm-dd (or with a time) by its
// parts, any other run of digits cut or padded with zeros to twelve.
QString Stamp_Digits(const QString& stored);

// Compares two stamps (stored in any form) as numbers: < 0, 0, > 0.
int Stamp_Compare(const QString& a, const QString& b);
inline bool Stamp_Later(const QString& a, const QString& b) { return Stamp_Compare(a, b) > 0; }
inline bool Stamp_Same(const QString& a, const QString& b) { return Stamp_Compare(a, b) == 0; }

// "yyyy-mm-dd hh:mm" of a stamp in any stored form.
QString Stamp_Text(const QString& stored);

// The edit stamp of now (yyyymmddhhmm) and today's date text (yyyy-mm-dd), of the one clock.
using core::DateText_Now;
using core::EditStamp_Now;

// Marks the set of `master` as edited: its MasterStamp = the edit stamp of now.
void MasterStamp_Touch(core::MasterState& master);

}  // namespace masters
