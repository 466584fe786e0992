# The code list's end work and the closing job's processing of a one-minute history file.
quotarium_bench(bench_net_downloads SOURCES download/DownloadBench.cpp DEPS quotarium_net quotesim_codec)
