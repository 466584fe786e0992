# Download replies, the closing job's Temp files and the downloaded board and F10 buffers.
quotarium_fuzz(fuzz_net_download_replies download/download_replies_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_history_temp download/history_temp_fuzz.cpp DEPS quotarium_net)
quotarium_fuzz(fuzz_net_download_buffers download/download_buffers_fuzz.cpp DEPS quotarium_net)
