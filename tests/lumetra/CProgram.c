/* A C caller of the library: it includes nothing but lumetra.h. Exits with 0 when every
 * check holds, else with the number of the first failed check. */
#include "lumetra.h"

static int gReports = 0;

static void on_report(lumetra_callback_data* data, void* userdata)
{
    (void)data;
    (void)userdata;
    ++gReports;
}

int main(void)
{
    lumetra_version version = { 0, 0, 0, 0 };
    const char* text = lumetra_library_version(&version);
    if (!text || text[0] != 'L')
        return 1;
    if (version.major != 1 || version.minor != 1 || version.build != 88 || version.revision != 0)
        return 2;
    if (lumetra_open("no.such.host", 40000, 40001) != 0)
        return 3;
    if (lumetra_ctrl_led(0, LUMETRA_ALL, LUMETRA_COLOR_NONE) != -1 || lumetra_close(0) != -1)
        return 4;

    /* Some port in the private range is free. */
    lumetra_session* session = 0;
    for (uint16_t port = 49152; !session && port < 49452; ++port)
        session = lumetra_open("127.0.0.1", port, (uint16_t)(port + 1000));
    if (!session)
        return 5;
    const char* error = lumetra_get_last_error(session);
    if (!error || error[0] != '\0')
        return 6;
    if (lumetra_register_callback(session, on_report, &gReports) != 0)
        return 7;
    if (lumetra_ctrl_led(session, LUMETRA_ALL, LUMETRA_COLOR_NONE) != 0
        || lumetra_request(session, LUMETRA_CB_STATE_SRC_SEL) != 0
        || lumetra_config_silence_detection(session, -40, 10, 1, 2, 3) != 0)
        return 8;
    if (lumetra_unregister_callback(session) != 0)
        return 9;
    if (lumetra_close(session) != 0)
        return 10;
    return 0;
}
