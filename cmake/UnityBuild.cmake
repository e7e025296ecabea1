# The sanitizer presets compile in unity batches (CMAKE_UNITY_BUILD): a dozen sources in one
# translation unit, which halves their build on a small machine. Sources whose file-local names
# (anonymous namespace, static, constexpr) meet another file's name in the same batch stop
# such a build with "redefinition of 'X'" in build/<preset>/.../Unity/unity_N_cxx.cxx; they are
# compiled on their own, listed here with the name they clash on. The dev and release builds
# compile every file alone and never read this list.
set(ANGLERS_UNITY_ALONE
    game/fishing/FishShadowMovementSystem.cpp        # Up, as CharacterControlSystem once did
    game/progression/TutorialSystem.cpp              # HideAreaButton, as AreaTravel.cpp
    platform/content/SafeJsonParser.cpp              # Json (another json type), as others
    tests/game/fishing/NetSpotKindTest.cpp           # Frame, PerSecond, as BigRodSpotKindTest.cpp
    tests/game/fishing/RodSpotKindTest.cpp           # Frame, as BigRodSpotKindTest.cpp
    platform/draw/DrawList.cpp                       # Find, as AnimatedDrawList.cpp
    platform/gl/VatRenderer.cpp                      # Offset, as GlRenderer.cpp
    platform/scene/BehaviourTypes.cpp                # Table, as render/Shader.cpp
    platform/store/DurableFile.cpp                   # DirectoryOf, as CorruptFileKeeper.cpp
    tests/app/HudOnEveryScreenTest.cpp               # HarbourRod, as other control tests
    tests/app/OnceAFrameSavingTest.cpp               # HarbourRod, as other control tests
    tests/app/StageTravelControlTest.cpp             # HarbourRod, Harbour, as other control tests
    tests/app/SavingRunTest.cpp                      # Json (another json type), as HeadlessRunTest.cpp
    tests/app/window/WindowPictureTest.cpp           # Width, Height, as InstancedShadowsTest.cpp
    tests/app/window/WindowScenesTest.cpp            # Width, Height, as InstancedShadowsTest.cpp
    tests/platform/animation/AnimatorTest.cpp        # MakeController, as AnimatorPoseTest.cpp
    tests/platform/physics/PhysicsStepTest.cpp       # kDt, as PhysicsContactsTest.cpp
    tests/platform/time/RoutineFramePoolTest.cpp     # Steps, as SceneRoutineTest.cpp
)

# A source file's properties belong to the folder whose CMakeLists made the target: set them
# in every folder of the build.
function(anglers_unity_alone)
    set(folders ${PROJECT_SOURCE_DIR})
    set(pending ${PROJECT_SOURCE_DIR})
    while(pending)
        list(POP_FRONT pending folder)
        get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${subfolders})
        list(APPEND pending ${subfolders})
    endwhile()
    list(TRANSFORM ANGLERS_UNITY_ALONE PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE files)
    set_source_files_properties(${files} DIRECTORY ${folders}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
if(CMAKE_UNITY_BUILD)
    anglers_unity_alone()
endif()
