#pragma once

#include <pulse/pulseaudio.h>

namespace tolva::pulse {

// Every function of libpulse that Tolva calls.
#define TOLVA_PULSE_FUNCTIONS(X)                                                                                       \
    X(threaded_mainloop_new)                                                                                           \
    X(threaded_mainloop_start)                                                                                         \
    X(threaded_mainloop_lock)                                                                                          \
    X(threaded_mainloop_unlock)                                                                                        \
    X(threaded_mainloop_get_api)                                                                                       \
    X(context_new)                                                                                                     \
    X(context_unref)                                                                                                   \
    X(context_connect)                                                                                                 \
    X(context_disconnect)                                                                                              \
    X(context_get_state)                                                                                               \
    X(context_set_state_callback)                                                                                      \
    X(context_errno)                                                                                                   \
    X(context_get_source_info_list)                                                                                    \
    X(context_get_source_info_by_name)                                                                                 \
    X(context_set_source_volume_by_name)                                                                               \
    X(operation_set_state_callback)                                                                                    \
    X(operation_get_state)                                                                                             \
    X(operation_cancel)                                                                                                \
    X(operation_unref)                                                                                                 \
    X(stream_new)                                                                                                      \
    X(stream_unref)                                                                                                    \
    X(stream_set_state_callback)                                                                                       \
    X(stream_set_read_callback)                                                                                        \
    X(stream_get_state)                                                                                                \
    X(stream_get_context)                                                                                              \
    X(stream_get_sample_spec)                                                                                          \
    X(stream_get_latency)                                                                                              \
    X(stream_connect_record)                                                                                           \
    X(stream_connect_playback)                                                                                         \
    X(stream_disconnect)                                                                                               \
    X(stream_write)                                                                                                    \
    X(stream_drain)                                                                                                    \
    X(stream_peek)                                                                                                     \
    X(stream_drop)                                                                                                     \
    X(stream_readable_size)                                                                                            \
    X(usec_to_bytes)                                                                                                   \
    X(bytes_to_usec)                                                                                                   \
    X(strerror)                                                                                                        \
    X(cvolume_max)                                                                                                     \
    X(cvolume_scale)                                                                                                   \
    X(proplist_gets)

/// libpulse, opened on first use. Linked, it and the dozen libraries that it pulls in would be loaded at every start,
/// which took about 3 ms before the tray icon could appear.
struct Library {
#define TOLVA_PULSE_POINTER(name) decltype(&pa_##name) name;
    TOLVA_PULSE_FUNCTIONS(TOLVA_PULSE_POINTER)
#undef TOLVA_PULSE_POINTER

    /// Opens it the first time; null, and logged once, when it is missing. Safe on any thread.
    static const Library* load();
};

/// Once `Library::load()` has succeeded.
const Library& api();

} // namespace tolva::pulse
