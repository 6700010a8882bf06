# The 3D window. Both suites host the real scene, so they run under Xvfb (Quick 3D does not
# render offscreen); the second one looks at rendered frames.
if(NOT TAVIK_CORE_ONLY)
    tavik_add_test(tst_form_threed
        SOURCES tst_form_threed.cpp tst_form_threed_helpers.h obj_fixtures.h
        LIBS tavik_view3d tavik_view3d_scene Qt6::Quick Qt6::Widgets
        TIMEOUT 240)
    tavik_add_test(tst_form_threed_scene
        SOURCES tst_form_threed_scene.cpp tst_form_threed_helpers.h
        LIBS tavik_view3d tavik_view3d_scene Qt6::Quick Qt6::Widgets
        TIMEOUT 300)
endif()
