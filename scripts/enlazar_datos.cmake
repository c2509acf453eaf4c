# cmake -DENLACE=<link> -DDESTINO=<folder> -P enlazar_datos.cmake
#
# Makes <link> a symbolic link to <folder>. A link already right is left as
# it is, so that programs reading through it never find it missing; any
# other link is replaced in one step, by a new one renamed over it. A
# folder or file in its place (a pack built there before) is removed first.
if(NOT ENLACE OR NOT DESTINO)
    message(FATAL_ERROR "Uso: cmake -DENLACE=<enlace> -DDESTINO=<carpeta> -P enlazar_datos.cmake")
endif()

if(IS_SYMLINK "${ENLACE}")
    file(READ_SYMLINK "${ENLACE}" actual)
    if(actual STREQUAL DESTINO)
        return()
    endif()
elseif(EXISTS "${ENLACE}")
    file(REMOVE_RECURSE "${ENLACE}")
endif()

string(RANDOM LENGTH 8 sufijo)
set(nuevo "${ENLACE}.nuevo-${sufijo}")
file(CREATE_LINK "${DESTINO}" "${nuevo}" SYMBOLIC)
file(RENAME "${nuevo}" "${ENLACE}")
