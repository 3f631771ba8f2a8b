#pragma once
// What the rate cards check before they give a rate: the measurements the assessor typed,
// the share they make, whether the part-of-a-percent choice must be confirmed, and which
// scar rule a number of scars takes. Each check gives the reason in Vietnamese, ready to show.

#include <QString>

#include "engine/decimal.h"
#include "files/result.h"
#include "rules/cited_value.h"
#include "rules/scar.h"

namespace rules {

// A length, width, number of palms, area, height or weight: above 0 and finite. The reason
// names the measurement: "<what> phải là số dương."
files::Status check_positive(double value, const QString& what);

// A number of the patient's palms: at most 100 (the whole body).
files::Status check_palms(double palms);

// A measured area no larger than the body surface of this height and weight (Mosteller);
// the reason gives the body surface in whole cm². Height and weight are positive.
files::Status check_measured_area(double area_cm2, double height_cm, double weight_kg);

// A share of the body surface that can be rated: above 0 % and at most 100 %.
files::Status check_share(const engine::Decimal& share_percent);

// Before a burn area enters the grid, the assessor confirms the part-of-a-percent choice,
// but only where it changes the rate: a share with a part beyond its first percent, on an
// item rated in steps (mục III.1 of the face and neck is a range, with no such choice).
bool part_of_percent_must_be_confirmed(const engine::Decimal& share_percent, bool face_neck);

// The overlapping wound and surgical scar is one scar measured as one: it has no meaning for
// a group of similar scars. The region's factor applies to one scar and to a group alike.
bool overlap_applies(int count);

// Mục VI rates a group of similar scars only when they are small; medium or large ones are
// separate injuries, each entered on its own and combined by Điều 4.
bool group_rule_covers(ScarClass scar, int count);

// The rate of `count` similar scars of this class in their region: one takes its region and
// overlap (scar_value), a group of small ones takes mục VI (many_scars_value) times its
// region. Several medium or large scars give the reason to enter them one by one.
files::Result<CitedValue> scars_value(ScarClass scar, ScarRegion region, bool overlapping,
                                      int count);

} // namespace rules
