# The mirrored stand-in driver (sound/driver/mirror*): its image built for the sound CPU
# into out_dir/mirror.bin, with the target name given.
function(zelt_mirror_driver target out_dir)
    find_program(ARM_CC arm-none-eabi-gcc REQUIRED)
    find_program(ARM_OBJCOPY arm-none-eabi-objcopy REQUIRED)
    set(src ${CMAKE_SOURCE_DIR}/sound/driver)
    set(flags -marm -march=armv4 -mno-thumb-interwork -Os -ffreestanding -fno-builtin -nostdlib
              -nostartfiles --param=min-pagesize=0 -Wall -Wextra -Werror)
    set(objs)
    set(cmds)
    foreach(name mirror_head.S mirror_fiq.S mirror_pass.c mirror_cmd.c mirror_tables.c)
        get_filename_component(base ${name} NAME_WE)
        list(APPEND objs ${out_dir}/${base}.o)
        list(APPEND cmds COMMAND ${ARM_CC} ${flags} -c ${src}/${name} -o ${out_dir}/${base}.o)
    endforeach()
    set(elf ${out_dir}/mirror.elf)
    set(bin ${out_dir}/mirror.bin)
    add_custom_command(OUTPUT ${bin}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        ${cmds}
        COMMAND ${ARM_CC} ${flags} -Wl,--no-warn-rwx-segments -T ${src}/mirror.ld -o ${elf}
                ${objs} -lgcc
        COMMAND ${ARM_OBJCOPY} -O binary ${elf} ${bin}
        DEPENDS ${src}/mirror_head.S ${src}/mirror_fiq.S ${src}/mirror_pass.c ${src}/mirror_cmd.c
                ${src}/mirror_tables.c ${src}/mirror.h ${src}/mirror.ld ${src}/mirror.cmake
        COMMENT "mirrored sound driver image")
    add_custom_target(${target} DEPENDS ${bin})
endfunction()
