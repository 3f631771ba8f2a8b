#pragma once
// Chương 8, "Nguyên tắc" 1–3 and mục VI: a scar's class from its size, the factor of its
// region, the overlapping wound and surgical scar, and many small scars of one cause.

#include <QString>
#include <QStringList>

#include "rules/cited_value.h"

namespace rules {

enum class ScarClass { Small, Medium, Large };
enum class ScarRegion { Elsewhere, Face, Neck };

// Where one dimension falls against the text's borders: "dưới" the lower border, "từ … đến"
// both borders (inclusive), "trên" the upper one.
enum class SizeLevel { Below, Between, Above };
SizeLevel length_level(double length_cm); // borders 3 cm and 5 cm
SizeLevel width_level(double width_cm);   // borders 0,3 cm and 0,5 cm

// The two measures of a scar as typed, the longer taken as its length whichever field it
// was typed in; `swapped` says the typed width was the longer.
struct ScarSize {
    double length_cm = 0;
    double width_cm = 0;
    bool swapped = false;
};
ScarSize scar_size(double typed_length_cm, double typed_width_cm);

// The class of a scar of these two measures (cm, the longer is the length). When both dimensions meet one class
// that is the class; when they meet different classes the scar "không đạt tiêu chí chiều
// dài hoặc chiều rộng" of the larger one and takes "mức nhỏ hơn liền kề", the class just
// below the larger (so length above 5 cm with any width under 0,5 cm is medium, as the
// text's example says). Throws std::invalid_argument for a size that is not positive and finite.
ScarClass scar_class(double length_cm, double width_cm);

// "Sẹo nhỏ", "Sẹo trung bình", "Sẹo lớn".
QString scar_class_name(ScarClass scar);
// "vùng mặt", "vùng cổ", "vùng khác".
QString scar_region_name(ScarRegion region);
// × 3 for the face, × 2 for the neck, × 1 elsewhere.
int region_factor(ScarRegion region);

// Chương 8 mục I.1–I.3, the item as the annex writes it.
annex::Citation scar_item(ScarClass scar);

// The scar's rate in its region: "Chương 8, mục I.2 × 3 (vùng mặt)", "2 × 3 = 6". With
// `overlapping` (a wound scar and a surgical scar that coincide, measured as one scar) the
// rate is the top of the item's range, and the working says so.
CitedValue scar_value(ScarClass scar, ScarRegion region, bool overlapping = false);

// Chương 8 mục VI: up to 20 similar small scars take the rate of mục I; from 21 on, every
// full 5 scars beyond 20 add 1 % (plain addition: the text names no combination). A part of
// five adds nothing. Throws std::invalid_argument for a count below 1.
int many_scars_extra(int count);
// The group is rated "như sẹo vết thương phần mềm (Mục I)", so the region's factor of
// Nguyên tắc 2 multiplies the group's rate. Mục VI covers small scars only ("kích thước
// nhỏ"): throws std::invalid_argument for a medium or large class.
CitedValue many_scars_value(int count, ScarClass scar,
                            ScarRegion region = ScarRegion::Elsewhere);

} // namespace rules
