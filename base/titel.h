// The program's title: the window caption, the title of notices and of the
// error box, the report's title word and the print job's name.
#pragma once

inline constexpr auto ProgrammTitel = "Budgetlotsenbuch";
