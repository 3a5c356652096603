# The layers of src/, lowest first. A folder may link only folders in rows before its own.
set(TOLVA_ROWS
    "core"
    "platform"
    "ui media"
    "prompts gateway selection markdown"
    "screenshots dictation chat ai"
    "overlay quickchat recording sync toolbar"
    "onboarding"
    "settings"
    "app")

set(TOLVA_FOLDERS)
set(row_number 0)
foreach(row IN LISTS TOLVA_ROWS)
    separate_arguments(row)
    list(APPEND TOLVA_FOLDERS ${row})
    foreach(folder IN LISTS row)
        set(TOLVA_ROW_OF_${folder} ${row_number})
    endforeach()
    math(EXPR row_number "${row_number} + 1")
endforeach()
