#pragma once
// Registers the resource files compiled into ql_resources (pictures, sounds,
// the text tables ":/texts/400".. ":/texts/410" and the unit index
// ":/texts/999"). Safe to call more than once.
void qlInitResources();
