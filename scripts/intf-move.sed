# The interface headers moved into a folder of their own (audio/intf, playlist/intf,
# db/intf, scripting/intf). Applied to a branch made before the move:
#   git grep -lE '(audio|playlist|db|scripting)/[A-Za-z]+\.(h|cpp)' -- src tests bench lumetra docs scripts \
#     | xargs sed -E -i -f scripts/intf-move.sed
#   git clang-format main     (a comment that the longer paths make too long is wrapped)
# (the paths as an include or a comment names them, with or without src/ before them; a
# path that goes on below another folder, such as gui/audio/..., is left alone). Each rule
# replaces one path at a time until none is left, so that two paths side by side are both
# found.
:r1
s#(^|[^A-Za-z0-9_/.])(src/)?audio/AudioDeviceIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/AudioDeviceIntf.\3\4#
tr1
:r2
s#(^|[^A-Za-z0-9_/.])(src/)?audio/AudioPurpose\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/AudioPurpose.\3\4#
tr2
:r3
s#(^|[^A-Za-z0-9_/.])(src/)?audio/AudioRoutingIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/AudioRoutingIntf.\3\4#
tr3
:r4
s#(^|[^A-Za-z0-9_/.])(src/)?audio/AudioSourceIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/AudioSourceIntf.\3\4#
tr4
:r5
s#(^|[^A-Za-z0-9_/.])(src/)?audio/LevelInfoIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/LevelInfoIntf.\3\4#
tr5
:r6
s#(^|[^A-Za-z0-9_/.])(src/)?audio/PlaybackDeviceIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/PlaybackDeviceIntf.\3\4#
tr6
:r7
s#(^|[^A-Za-z0-9_/.])(src/)?audio/PlaybackDeviceSet\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/PlaybackDeviceSet.\3\4#
tr7
:r8
s#(^|[^A-Za-z0-9_/.])(src/)?audio/PeakAnalyzerIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/PeakAnalyzerIntf.\3\4#
tr8
:r9
s#(^|[^A-Za-z0-9_/.])(src/)?audio/SerialPortIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/SerialPortIntf.\3\4#
tr9
:r10
s#(^|[^A-Za-z0-9_/.])(src/)?audio/FileDataIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/FileDataIntf.\3\4#
tr10
:r11
s#(^|[^A-Za-z0-9_/.])(src/)?audio/FileManagerIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/FileManagerIntf.\3\4#
tr11
:r12
s#(^|[^A-Za-z0-9_/.])(src/)?audio/MetadataHandlerIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2audio/intf/MetadataHandlerIntf.\3\4#
tr12
:r13
s#(^|[^A-Za-z0-9_/.])(src/)?playlist/PlaylistIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2playlist/intf/PlaylistIntf.\3\4#
tr13
:r14
s#(^|[^A-Za-z0-9_/.])(src/)?playlist/PlaylistTypes\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2playlist/intf/PlaylistTypes.\3\4#
tr14
:r15
s#(^|[^A-Za-z0-9_/.])(src/)?playlist/CueDataIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2playlist/intf/CueDataIntf.\3\4#
tr15
:r16
s#(^|[^A-Za-z0-9_/.])(src/)?playlist/PlaylistItemIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2playlist/intf/PlaylistItemIntf.\3\4#
tr16
:r17
s#(^|[^A-Za-z0-9_/.])(src/)?playlist/PlaylistListIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2playlist/intf/PlaylistListIntf.\3\4#
tr17
:r18
s#(^|[^A-Za-z0-9_/.])(src/)?playlist/ContainerItemIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2playlist/intf/ContainerItemIntf.\3\4#
tr18
:r19
s#(^|[^A-Za-z0-9_/.])(src/)?playlist/PlaylistStorageIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2playlist/intf/PlaylistStorageIntf.\3\4#
tr19
:r20
s#(^|[^A-Za-z0-9_/.])(src/)?playlist/AutoFillMethod\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2playlist/intf/AutoFillMethod.\3\4#
tr20
:r21
s#(^|[^A-Za-z0-9_/.])(src/)?playlist/NewsContainerItemRole\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2playlist/intf/NewsContainerItemRole.\3\4#
tr21
:r22
s#(^|[^A-Za-z0-9_/.])(src/)?db/DBClientIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2db/intf/DBClientIntf.\3\4#
tr22
:r23
s#(^|[^A-Za-z0-9_/.])(src/)?db/DBClientRoutines\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2db/intf/DBClientRoutines.\3\4#
tr23
:r24
s#(^|[^A-Za-z0-9_/.])(src/)?scripting/ScriptingModuleIntf\.(h|cpp)([^A-Za-z0-9_]|$)#\1\2scripting/intf/ScriptingModuleIntf.\3\4#
tr24
