/*
 * Maps native records to script records through lists of member pointers. TScriptRecord ties the
 * i-th pointer to field i of the script value and converts it with the TScriptConv of the member's
 * type. Fields are matched by position alone, so each list must keep the order of the record as
 * declared to scripts. The last two conversions are declared with functions of their own.
 */
#pragma once

// The records that bound methods take and return, as whole script values with the
// declared fields in order. Only the binding units include this.

#include "scripting/ScriptSlotTable.h"

#include "app/DatabaseIntf.h"
#include "app/LoggingEvent.h"
#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "core/InstanceTypes.h"
#include "core/ListIntf.h"
#include "core/SystemLogEntry.h"
#include "db/intf/DatabaseTreeIntf.h"
#include "app/SystemLogIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playout/CartwallTypes.h"

// Forward declarations are enough, as the conversions below are only declared here; calling the
// one for TPlaybackDeviceSet needs the complete type.
class ISQLConnection;
struct TPlaybackDeviceSet;

// IsPlaying is field 0 and StartTime field 3. Swapping two pointers of the same type would still
// compile and silently exchange their values.
template <>
struct TScriptConv<TItemPlaybackInfo>
    : TScriptRecord<TItemPlaybackInfo, &TItemPlaybackInfo::IsPlaying, &TItemPlaybackInfo::Position,
          &TItemPlaybackInfo::StartPosition, &TItemPlaybackInfo::StartTime> {
};
template <>
struct TScriptConv<TPlayoutConfig>
    : TScriptRecord<TPlayoutConfig, &TPlayoutConfig::PlaybackControlCount,
          &TPlayoutConfig::PlayerCount, &TPlayoutConfig::CartPlayerCount> {
};
// TPoint and TRect.
template <>
struct TScriptConv<TCellPoint> : TScriptRecord<TCellPoint, &TCellPoint::X, &TCellPoint::Y> {
};
template <>
struct TScriptConv<TCellRect> : TScriptRecord<TCellRect, &TCellRect::Left, &TCellRect::Top,
                                    &TCellRect::Right, &TCellRect::Bottom> {
};
// A native member left out of such a list does not reach scripts: To omits it, and From leaves it
// as value initialisation set it.
template <>
struct TScriptConv<TObjectChanges>
    : TScriptRecord<TObjectChanges, &TObjectChanges::ObjectID, &TObjectChanges::ChangedDetails> {
};
template <>
struct TScriptConv<TSystemLogEntry>
    : TScriptRecord<TSystemLogEntry, &TSystemLogEntry::SeqNo, &TSystemLogEntry::Timestamp,
          &TSystemLogEntry::LogLevel, &TSystemLogEntry::LogMessage, &TSystemLogEntry::Data> {
};
// The indexes run from Database at 0 to Item at 8. A field inserted into the script's record has
// to be inserted at the same place here, or those after it shift by one.
template <>
struct TScriptConv<TDatabaseNodeData>
    : TScriptRecord<TDatabaseNodeData, &TDatabaseNodeData::Database, &TDatabaseNodeData::NodeType,
          &TDatabaseNodeData::Caption, &TDatabaseNodeData::Duration,
          &TDatabaseNodeData::ExpectChildren, &TDatabaseNodeData::Data, &TDatabaseNodeData::Data2,
          &TDatabaseNodeData::SubType, &TDatabaseNodeData::Item> {
};
template <>
struct TScriptConv<TSystemLogSettings>
    : TScriptRecord<TSystemLogSettings, &TSystemLogSettings::EntryLimit,
          &TSystemLogSettings::FileLogEnabled, &TSystemLogSettings::FileLogFolder,
          &TSystemLogSettings::FileLogCategories> {
};
template <>
struct TScriptConv<TLoggingEvent>
    : TScriptRecord<TLoggingEvent, &TLoggingEvent::Timestamp, &TLoggingEvent::Scope,
          &TLoggingEvent::Item, &TLoggingEvent::Region, &TLoggingEvent::OnAir,
          &TLoggingEvent::UniqueID, &TLoggingEvent::Duration> {
};
template <>
struct TScriptConv<TAudioDeviceLookupResult>
    : TScriptRecord<TAudioDeviceLookupResult, &TAudioDeviceLookupResult::Found,
          &TAudioDeviceLookupResult::Fuzzy, &TAudioDeviceLookupResult::Device,
          &TAudioDeviceLookupResult::DeviceCaption> {
};
template <>
struct TScriptConv<TAudioRoutingNode>
    : TScriptRecord<TAudioRoutingNode, &TAudioRoutingNode::NodeID,
          &TAudioRoutingNode::DefaultNodeID, &TAudioRoutingNode::DefaultDeviceID,
          &TAudioRoutingNode::ReadablePath, &TAudioRoutingNode::Priority,
          &TAudioRoutingNode::Sequence, &TAudioRoutingNode::BlockClasses> {
};
template <>
struct TScriptConv<TAudioRoutingResolveResult>
    : TScriptRecord<TAudioRoutingResolveResult, &TAudioRoutingResolveResult::DeviceLookupResult,
          &TAudioRoutingResolveResult::IsInherited, &TAudioRoutingResolveResult::IsInvalid> {
};
// Records can nest: a member that is itself a record is converted by its own TScriptConv, which
// must be declared before the first use that needs it.
template <>
struct TScriptConv<TAudioRoutingNodeAndResolveResult>
    : TScriptRecord<TAudioRoutingNodeAndResolveResult, &TAudioRoutingNodeAndResolveResult::Node,
          &TAudioRoutingNodeAndResolveResult::ResolveResult> {
};
// Device, then RegionDevices with the regions 1 to MAX_REGION.
template <> struct TScriptConv<TPlaybackDeviceSet> {
    // A plain member list would not do here, because RegionDevices is indexed by the region number
    // and the script array by that number less one.
    static TPlaybackDeviceSet From(const pascalscript::TValue& v);
    static pascalscript::TValue To(const TPlaybackDeviceSet& v);
};
// A connection of the SQL layer, as the SQL binding hands connections out.
template <> struct TScriptConv<std::shared_ptr<ISQLConnection>> {
    // The generic interface conversion matches Ref<I> only, so a connection held by
    // std::shared_ptr needs this pair.
    static std::shared_ptr<ISQLConnection> From(const pascalscript::TValue& v);
    static pascalscript::TValue To(const std::shared_ptr<ISQLConnection>& v);
};
