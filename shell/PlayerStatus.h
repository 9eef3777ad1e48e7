#pragma once
// Keeps this player's state file (MediaFolders.h) up to date: whenever one
// of its windows is shown, hidden, retitled or closed, the titles of the
// shown windows are published again; the file goes when the program ends.
// Call once after TempFolder is chosen.
void StartPlayerStatusPublishing();
// Publishes the titles of the shown top-level windows now.
void PublishShownWindows();
