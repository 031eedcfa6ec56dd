// SPDX-License-Identifier: GPL-3.0-or-later
// The program of a link check (cmake/TolvaneLayers.cmake): empty, since the
// library under check is linked whole around it.
int main() { return 0; }
