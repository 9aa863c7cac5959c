#pragma once
// The project's structure edited whole: strangs emptied, copied, inserted and deleted (the
// strang overview), sections inserted and deleted within a strang (the strang editor).
// Nothing here calculates; the windows recalculate afterwards.

#include <QtGlobal>

struct Project;
struct Section;

// A section marked for copying into the next inserted section; strang 0 marks nothing.
struct SectionMark {
    qint16 strang = 0;
    qint16 section = 0;
};

// Empties strang i (1..120): every field of its slots 0..50 and its own fields, except
// DpRef and the point-balance flags.
void ClearStrang(Project& p, int i);

// Copies the inputs of strang `from` to strang `to`: slots 0..Nts of `from`, the name, the
// reference number and the count. Calculated fields are not copied, and slots of `to`
// above the count keep what they hold.
void CopyStrang(Project& p, int from, int to);

// k in 1..120 for both.
// Strangs k..119 move to k+1..120 and strang k is empty. Strang 120 has nowhere to go: the
// caller makes sure it is free, and whatever a free strang 120 still holds is emptied
// first so that nothing of it mixes into the strang that moves there.
// Every reference number follows the strang it points at.
void insertStrang(Project& p, int k);

// Strang k is removed, strangs k+1..120 move to k..119 and strang 120 is empty. References
// to strang k become 0; the others follow the strang they point at.
void deleteStrang(Project& p, int k);

// Every field of a section but its point-balance flag.
void copySection(Section& to, const Section& from);
// Texts empty, numbers 0, Ok false, zeta rows empty; the point-balance flag stays.
void clearSection(Section& x);

// Sections k..49 of strang s move up one place (section 50 is dropped) and section k
// becomes a copy of the marked section with no end point, no presetting label and Ok
// false, or, with nothing marked, an empty section named ">". A mark serves one insertion:
// it is cleared afterwards. The count grows by one. s in 1..120, k in 1..50.
// False (and nothing changed) when the strang has 50 sections or k lies outside 1..count+1.
bool insertSectionAt(Project& p, int s, int k, SectionMark& mark);

// Section k of strang s is removed and the later ones move down; section 50 is emptied and
// the count shrinks by one. Removing the first section moves the strang's start to its end
// point. A mark on a moved section follows it; a mark on the removed one is cleared.
// s in 1..120, k in 1..50.
// False (and nothing changed) when k lies outside 1..count.
bool deleteSection(Project& p, int s, int k, SectionMark& mark);
