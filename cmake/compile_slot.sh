#!/bin/sh
# Runs one compilation once one of SLOTS compile slots of the build folder
# is free:  compile_slot.sh SLOTS DIRECTORY COMPILER [ARG]...
#
# `cmake --build build -j` lets make start every compilation at once; the
# test sources with GoogleTest and the Python module take a gigabyte or
# more each, so on a machine of many cores they could take all of its
# memory together and the system would end some of them.  A slot is a
# lock on one file of DIRECTORY, held by the compiler's process from the
# moment it starts (the descriptor is inherited) and let go when it ends.
slots=$1
dir=$2
shift 2
mkdir -p "$dir"
i=0
while [ "$i" -lt "$slots" ]; do
  exec 9> "$dir/slot$i"
  if flock -n 9; then exec "$@"; fi
  i=$((i + 1))
done
# None free: wait for one of them, chosen by this process's number so that
# the waiting compilations spread over every slot.
exec 9> "$dir/slot$(($$ % slots))"
flock 9
exec "$@"
