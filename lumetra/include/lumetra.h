/*
 * lumetra: control library of the K&V Lumetra and Mirapostel on-air consoles.
 *
 * A caller opens one session per console with lumetra_open (the console's dotted IPv4
 * address, the local receive port and the console's send port). The session owns one UDP
 * socket and two threads: a reader thread that decodes the console's 12-byte reports into
 * calls of the one registered callback, and a keep-alive thread that sends a keep-alive
 * datagram at once and then about every ten seconds. lumetra_close stops both threads and
 * frees everything.
 *
 * Threads: commands and requests may be called from any thread, also from the callback.
 * The callback runs on the reader thread while the session's lock is held, so it must
 * return quickly and must not call lumetra_register_callback, lumetra_unregister_callback
 * or lumetra_close of its own session. The records handed to the callback live only for
 * the duration of the call: copy what is needed later.
 *
 * Results: 0 for success and -1 for failure (a null handle included); functions that give a
 * handle or a text give null on failure. No function of this library throws.
 */
#ifndef LUMETRA_H
#define LUMETRA_H

#include <stdint.h>

#if defined(LUMETRA_BUILDING) && defined(__GNUC__)
#define LUMETRA_API __attribute__((visibility("default")))
#else
#define LUMETRA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Argument values the console understands. */
#define LUMETRA_ALL 255 /* all modules, cues or LEDs */

#define LUMETRA_ACTION_DEACTIVATE 0
#define LUMETRA_ACTION_ACTIVATE 1
#define LUMETRA_ACTION_TOGGLE 2

#define LUMETRA_COLOR_NONE 0
#define LUMETRA_COLOR_RED 1
#define LUMETRA_COLOR_GREEN 2

#define LUMETRA_BLINK_SLOW 0
#define LUMETRA_BLINK_NORMAL 1
#define LUMETRA_BLINK_FAST 2

#define LUMETRA_CUE_AUX 8
#define LUMETRA_CUE_NON_STOP 9
#define LUMETRA_CUE_AIR 10

#define LUMETRA_TRACK_NOT_PLAYING 0
#define LUMETRA_TRACK_PLAYING 1
#define LUMETRA_TRACK_PLAYING_AFTER_EOF_WARNING 2

/* Callback ids (lumetra_callback_data.id) and the value record each one carries. */
#define LUMETRA_CB_FIRMWARE_VERSION 0 /* lumetra_firmware_version */
#define LUMETRA_CB_CTRL_LED 32 /* lumetra_ctrl_led_values */
#define LUMETRA_CB_CTRL_LED_BLINK 33 /* lumetra_ctrl_led_blink_values */
#define LUMETRA_CB_CTRL_SWITCH 34 /* lumetra_ctrl_switch_values */
#define LUMETRA_CB_CONFIG_AUTO_ON 64 /* lumetra_module_values */
#define LUMETRA_CB_CONFIG_CUE_RESET 65 /* lumetra_flag8_values */
#define LUMETRA_CB_CONFIG_ON_AIR 66 /* lumetra_flag8_values */
#define LUMETRA_CB_CONFIG_CRM_MUTE 67 /* lumetra_value3_values */
#define LUMETRA_CB_CONFIG_CRM_AUTO_CUE_RESET 68 /* lumetra_value3_values */
#define LUMETRA_CB_CONFIG_STUDIO_REMOTE 69 /* lumetra_flag3_values */
#define LUMETRA_CB_CONFIG_CUE_INTERLOCK 70 /* lumetra_value1_values */
#define LUMETRA_CB_CONFIG_GPO 71 /* lumetra_config_gpo_values */
#define LUMETRA_CB_CONFIG_CUE 72 /* lumetra_config_cue_values */
#define LUMETRA_CB_CONFIG_ON 73 /* lumetra_config_on_values */
#define LUMETRA_CB_CONFIG_FADER_RESERVE 74 /* lumetra_module_values */
#define LUMETRA_CB_CONFIG_SILENCE_DETECTION 75 /* lumetra_config_silence_detection_values */
#define LUMETRA_CB_CONFIG_PHANTOM 76 /* lumetra_value3_values */
#define LUMETRA_CB_CONFIG_MIC_AT_LINE 77 /* lumetra_value3_values */
#define LUMETRA_CB_STATE_ON 96 /* lumetra_module_values */
#define LUMETRA_CB_STATE_CUE 97 /* lumetra_state_cue_values */
#define LUMETRA_CB_STATE_FADER 98 /* lumetra_module_values */
#define LUMETRA_CB_REPORT_99 99 /* lumetra_value2_values */
#define LUMETRA_CB_STATE_SRC_SEL 100 /* lumetra_module_values */
#define LUMETRA_CB_NON_STOP 101 /* lumetra_value1_values */
#define LUMETRA_CB_MIC_ON 102 /* lumetra_value1_values */
#define LUMETRA_CB_REPORT_103 103 /* lumetra_value2_values */
#define LUMETRA_CB_REPORT_104 104 /* lumetra_value2_values */
#define LUMETRA_CB_SILENCE_DETECTION 105 /* lumetra_value1_values */
#define LUMETRA_CB_STATE_MODULE 106 /* lumetra_module_values */
#define LUMETRA_CB_REPORT_107 107 /* lumetra_value1_values */
#define LUMETRA_CB_TRACK_STATE 108 /* lumetra_module_values */
#define LUMETRA_CB_STATE_COMM 109 /* lumetra_value3_values */
#define LUMETRA_CB_STATE_COUGH 110 /* lumetra_value3_values */
#define LUMETRA_CB_STATE_VT 111 /* lumetra_module_values */
#define LUMETRA_CB_REPORT_112 112 /* lumetra_value1_values */
#define LUMETRA_CB_LEVELS 128 /* lumetra_levels_values */

/* lumetra_callback_data.type */
#define LUMETRA_TYPE_REPLY 0 /* the console answered a request */
#define LUMETRA_TYPE_EVENT 1 /* the console reported a change by itself */

typedef struct lumetra_session lumetra_session;

typedef struct lumetra_version {
    int32_t major;
    int32_t minor;
    int32_t build;
    int32_t revision;
} lumetra_version;

typedef struct lumetra_callback_data {
    int32_t id; /* LUMETRA_CB_... */
    int32_t type; /* LUMETRA_TYPE_REPLY or LUMETRA_TYPE_EVENT */
    void* values; /* the value record of that id */
} lumetra_callback_data;

typedef struct lumetra_firmware_version {
    uint8_t major;
    uint8_t minor;
    char text[32]; /* "K&V Lumetra Firmware v<major>.<minor>", NUL-terminated */
} lumetra_firmware_version;

typedef struct lumetra_ctrl_led_values {
    int32_t id;
    int32_t color;
} lumetra_ctrl_led_values;

typedef struct lumetra_ctrl_led_blink_values {
    int32_t id;
    int32_t color_on;
    int32_t color_off;
    int32_t blink_speed;
} lumetra_ctrl_led_blink_values;

typedef struct lumetra_ctrl_switch_values {
    uint16_t mask; /* bit n: desk switch n */
} lumetra_ctrl_switch_values;

typedef struct lumetra_value1_values {
    int32_t value;
} lumetra_value1_values;

typedef struct lumetra_value2_values {
    int32_t value[2];
} lumetra_value2_values;

typedef struct lumetra_value3_values {
    int32_t value[3];
} lumetra_value3_values;

typedef struct lumetra_module_values {
    int32_t module[8]; /* modules 1-8 */
} lumetra_module_values;

typedef struct lumetra_flag8_values {
    uint8_t flags[8];
} lumetra_flag8_values;

typedef struct lumetra_flag3_values {
    uint8_t flags[3];
} lumetra_flag3_values;

typedef struct lumetra_gpo_group {
    int32_t value[3];
    uint8_t flags;
} lumetra_gpo_group;

typedef struct lumetra_config_gpo_values {
    lumetra_gpo_group group[2];
} lumetra_config_gpo_values;

typedef struct lumetra_cue_config {
    int32_t active;
    int32_t inactive;
} lumetra_cue_config;

typedef struct lumetra_config_cue_values {
    lumetra_cue_config cue[11]; /* cues in the order of lumetra_config_cue */
} lumetra_config_cue_values;

typedef struct lumetra_on_config {
    int32_t active;
    int32_t active_and_fader;
    int32_t inactive;
} lumetra_on_config;

typedef struct lumetra_config_on_values {
    lumetra_on_config module[8]; /* modules 1-8 */
} lumetra_config_on_values;

typedef struct lumetra_config_silence_detection_values {
    int8_t threshold;
    uint8_t interval;
    int32_t interval_unit;
    int32_t source;
    int32_t config;
} lumetra_config_silence_detection_values;

typedef struct lumetra_state_cue_values {
    int32_t cue[11]; /* cues in the order of lumetra_config_cue */
} lumetra_state_cue_values;

typedef struct lumetra_levels_values {
    float level[6]; /* -50 to +13.75 in quarter steps */
} lumetra_levels_values;

typedef void (*lumetra_callback)(lumetra_callback_data* data, void* userdata);

/* Session */
LUMETRA_API const char* lumetra_library_version(lumetra_version* version);
LUMETRA_API lumetra_session* lumetra_open(
    const char* host, uint16_t receive_port, uint16_t send_port);
LUMETRA_API int lumetra_close(lumetra_session* handle);
LUMETRA_API int lumetra_register_callback(
    lumetra_session* handle, lumetra_callback callback, void* userdata);
LUMETRA_API int lumetra_unregister_callback(lumetra_session* handle);
LUMETRA_API const char* lumetra_get_last_error(lumetra_session* handle);
/* Folder of the session's log file "logfile_(<receive port>).txt"; null or empty selects the
 * default, "lumetra" in the user's state folder ($XDG_STATE_HOME, else ~/.local/state). The
 * folder must belong to the user and be closed to others' writes (a shared temporary folder
 * is refused: nothing is logged). Takes effect when logging is next switched on. */
LUMETRA_API int lumetra_set_log_folder(lumetra_session* handle, const char* folder);
LUMETRA_API void lumetra_logging(lumetra_session* handle, uint8_t on);

/* Requests: the console reports the state whose callback id is given. */
LUMETRA_API int lumetra_request(lumetra_session* handle, uint32_t id);

/* LEDs */
LUMETRA_API int lumetra_ctrl_led(lumetra_session* handle, int32_t id, int32_t color);
LUMETRA_API int lumetra_ctrl_led_blink(
    lumetra_session* handle, int32_t id, int32_t color_on, int32_t color_off, int32_t blink_speed);

/* Remote switches of the desk */
LUMETRA_API int lumetra_remote_on(lumetra_session* handle, int32_t module, int32_t action);
LUMETRA_API int lumetra_remote_cue(lumetra_session* handle, int32_t cue, int32_t action);
LUMETRA_API int lumetra_remote_cue_reset(lumetra_session* handle);
LUMETRA_API int lumetra_remote_auto_cue_announcer(lumetra_session* handle, int32_t action);
LUMETRA_API int lumetra_remote_auto_cue_crm(lumetra_session* handle, int32_t action);
LUMETRA_API int lumetra_remote_non_stop(lumetra_session* handle, int32_t action);
LUMETRA_API int lumetra_remote_comm(lumetra_session* handle, int32_t module, int32_t action);
LUMETRA_API int lumetra_remote_cough(lumetra_session* handle, int32_t module, int32_t action);
LUMETRA_API int lumetra_remote_vt(lumetra_session* handle, int32_t module, int32_t action);

/* Stored configuration of the console */
LUMETRA_API int lumetra_config_save(lumetra_session* handle);
LUMETRA_API int lumetra_config_auto_on(lumetra_session* handle, int32_t module, int32_t config);
LUMETRA_API int lumetra_config_cue_reset(lumetra_session* handle, int32_t module, uint8_t flags);
LUMETRA_API int lumetra_config_on_air(lumetra_session* handle, int32_t module, uint8_t flags);
LUMETRA_API int lumetra_config_crm_mute(lumetra_session* handle, int32_t module, int32_t config);
LUMETRA_API int lumetra_config_crm_auto_cue_reset(
    lumetra_session* handle, int32_t module, int32_t config);
LUMETRA_API int lumetra_config_studio_remote(
    lumetra_session* handle, int32_t module, uint8_t flags);
LUMETRA_API int lumetra_config_cue_interlock(lumetra_session* handle, int32_t config);
LUMETRA_API int lumetra_config_gpo(lumetra_session* handle, int32_t gpo, int32_t trigger,
    int32_t mode, int32_t value, uint8_t flags);
LUMETRA_API int lumetra_config_cue(
    lumetra_session* handle, int32_t cue, int32_t active, int32_t inactive);
LUMETRA_API int lumetra_config_on(lumetra_session* handle, int32_t module, int32_t active,
    int32_t active_and_fader, int32_t inactive);
LUMETRA_API int lumetra_config_fader_reserve(
    lumetra_session* handle, int32_t module, int32_t config);
LUMETRA_API int lumetra_config_silence_detection(lumetra_session* handle, int8_t threshold,
    uint8_t interval, int32_t interval_unit, int32_t source, int32_t config);
LUMETRA_API int lumetra_config_phantom(lumetra_session* handle, int32_t module, int32_t config);
LUMETRA_API int lumetra_config_mic_at_line(lumetra_session* handle, int32_t module, int32_t config);

/* Playout state of a module's track (lights the module's lamp) */
LUMETRA_API int lumetra_track_state(lumetra_session* handle, int32_t module, int32_t state);

#ifdef __cplusplus
}
#endif

#endif /* LUMETRA_H */
