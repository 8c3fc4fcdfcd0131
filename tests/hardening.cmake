# Checks that a built program carries the hardening of the release build:
#   cmake -DPROGRAM=path/to/program -P hardening.cmake
execute_process(COMMAND readelf --file-header --program-headers --dynamic --dyn-syms --wide ${PROGRAM}
                OUTPUT_VARIABLE elf RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()

# Each check: what readelf must show, then what it means.
set(checks
    "Type:[ ]+DYN" "position-independent executable"
    "GNU_RELRO" "read-only relocations"
    "BIND_NOW" "immediate binding"
    "__stack_chk_fail" "stack protector"
    "__[a-z]+_chk" "fortified library calls")
set(missing)
while(checks)
    list(POP_FRONT checks pattern meaning)
    if(NOT elf MATCHES "${pattern}")
        list(APPEND missing "${meaning}")
    endif()
endwhile()
if(missing)
    message(FATAL_ERROR "${PROGRAM} lacks: ${missing}")
endif()
message(STATUS "${PROGRAM}: PIE, RELRO, BIND_NOW, stack protector, fortify")
