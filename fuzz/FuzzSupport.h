#pragma once
// What the fuzz targets and the seed writer share.
#include "shell/BinaryFormat.h"
#include "shell/Dispatch.h"
#include "shell/StateDump.h"
#include <QByteArray>
#include <QList>

// The companion media folder suffix of a kind ("_sounds", ...).
inline QByteArray FuzzMediaSuffix(ActivityKind kind) {
    switch (kind) {
    case ActivityKind::TextMatch:
    case ActivityKind::SoundMatch:
    case ActivityKind::MixAndGap: return "_sounds";
    case ActivityKind::PictureMatch: return "_pics";
    case ActivityKind::PicSound:
    case ActivityKind::MultiChoice: return "_files";
    case ActivityKind::Dialogue: return "_dialsound";
    default: return {};
    }
}

// The state of a kind without its local media paths and, for the kinds
// whose writer rewrites them, without the activity codes.
inline QByteArray FuzzComparableState(ActivityKind kind) {
    QByteArray out;
    for (const QByteArray& line : DumpKindState(kind).split('\n')) {
        const QByteArray name = line.split('\t').first();
        if (name.contains("Path") || name.startsWith("Opened") || name == "ActivityFolder") continue;
        if (name == "EnabledActivityCodes" && (kind == ActivityKind::MixAndGap || kind == ActivityKind::MultiChoice))
            continue;
        out += line + '\n';
    }
    return out;
}
