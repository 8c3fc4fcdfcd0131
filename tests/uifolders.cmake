# Checks that the window's folders use each other in one direction only: a
# file includes headers of its own folder and of the folders below it, never
# of one above. The libraries' include paths make such an include fail to
# compile; this names the file and the header, also where a library was
# linked against the direction to make it compile.
#   cmake -DSOURCE_DIR=path/to/project -P uifolders.cmake
set(folders common accessibility results charttools window app) # from the bottom up

foreach(folder IN LISTS folders)
    file(GLOB headers RELATIVE ${SOURCE_DIR}/ui/${folder} ${SOURCE_DIR}/ui/${folder}/*.h)
    foreach(header IN LISTS headers)
        set(folder_of_${header} ${folder})
    endforeach()
endforeach()

set(wrong)
foreach(folder IN LISTS folders)
    list(FIND folders ${folder} level)
    file(GLOB sources ${SOURCE_DIR}/ui/${folder}/*.h ${SOURCE_DIR}/ui/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^#include \"[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
            if(DEFINED folder_of_${header})
                list(FIND folders ${folder_of_${header}} header_level)
                if(header_level GREATER level)
                    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
                    list(APPEND wrong "${name} includes ${header} from ui/${folder_of_${header}}, a folder above")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()
if(wrong)
    list(JOIN wrong "\n" lines)
    message(FATAL_ERROR "Against the folders' direction (docs/architecture.md):\n${lines}")
endif()
